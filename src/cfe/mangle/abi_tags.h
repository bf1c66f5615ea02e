// ABI tags ("abi_tag" attribute): the names a mangled name carries after an
// entity's own name, "B" <source-name> each, so that a changed ABI of a
// type (std::string of the C++11 library) tells apart the functions and
// variables that use it. A function or variable also takes the tags of its
// result or variable type that its mangled name does not carry already.
#pragma once

#include <string>
#include <vector>

struct il_attribute;
struct il_scope;
struct il_type;
struct il_routine;
struct il_variable;

using abi_tag_list = std::vector<std::string>;

// The tags an entity's attribute list declares (its last abi_tag
// attribute's arguments), sorted.
abi_tag_list declared_abi_tags(const il_attribute* list);
// "B" <source-name> for each tag.
std::string abi_tags_text(const abi_tag_list& tags);
// The tags the type brings along: a class's or enumeration's own, those of
// its enclosing classes and inline namespaces and, for a class template
// instance, of its template arguments; of the types a compound type is
// made of.
void add_type_abi_tags(const il_type* type, abi_tag_list* out);
// The tags of the classes and namespaces around a scope.
void add_scope_abi_tags(const il_scope* scope, abi_tag_list* out);
// The tags written after a routine's or variable's name: its own and
// those of its result or variable type that the rest of the name does not
// carry (not for a function template's instance, whose name spells its
// result type, nor a conversion function's, named by it).
abi_tag_list routine_abi_tags(const il_routine* routine);
abi_tag_list variable_abi_tags(const il_variable* variable);
