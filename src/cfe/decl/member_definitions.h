// Members defined outside their class: "int A::f() const { ... }" and
// "int A::s = 1;". The class-qualified name must find the member the class
// declared; the definition then completes that member.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"

struct name_locator;
struct decl_info;
struct il_type;

// A constructor or destructor declared by its qualified name returns void
// (a written return type is 965/966).
void set_constructor_return_type(decl_parse_state* state);

// The class a declarator name is qualified by (null: none).
il_type* class_of_qualified_name(const name_locator* name);

// The class's members of the name (the constructor and destructor live in
// the class symbol's supplement); null for none.
fe_symbol* find_class_member(il_type* cls, const name_locator* name);

// The member function of the class the qualified name and the declared
// function type name (null: none; `members`, if given, receives what the
// name finds in the class).
fe_symbol* matching_member_function(il_type* cls, const name_locator* name, il_type* declared, fe_symbol** members);

// A member function declarator outside its class: the definition's routine
// symbol, or null after an error (a declaration that is not a definition is
// an error).
fe_symbol* declare_out_of_class_member_function(name_locator* name, decl_parse_state* state, decl_info* info,
                                                bool definition);

// "A::f() = default;" and "A::f() = delete;" outside the class (the
// current token is the "="): a defaulted special member is defined here,
// with the body the implicit one would have; "= delete" belongs on the
// first declaration only (1930).
void define_out_of_class_defaulted_or_deleted(name_locator* name, decl_parse_state* state, decl_info* info);

// A static data member definition: the member's symbol (null after an
// error). The state's declared type becomes the member's.
fe_symbol* declare_out_of_class_static_member(name_locator* name, decl_parse_state* state);

// "template int A<int>::f();", "template int A<int>::s;" (kind 6) and their
// "extern template" forms (7): the member function or static data member of
// a class template instance the declaration names. Kind 6 makes its
// definition in this unit, used or not. Null after an error (reported).
fe_symbol* declare_member_instantiation(name_locator* name, decl_parse_state* state, std::uint8_t kind);

// After "template<>": a member function of a class template instance named
// by the declaration ("template<> void A<int>::f() {...}") is explicitly
// specialized; the declaration then goes on as one of a member outside its
// class. Answers whether it is one (the header is consumed then).
bool take_member_function_specialization(decl_parse_state* state, name_locator* name);

// A specialization written without "template<>" ("struct B<int> {...}",
// "void A<int>::f() {}"): 797 unless old specializations are allowed
// (801 in strict mode).
void check_old_specialization(fe_symbol* s, const source_position* pos);

// "void A<int>::f() {}", "int A<int>::s = 1;": a member of a class template
// instance defined without "template<>" is its explicit specialization
// (check_old_specialization at the position). False for a member of no
// such instance, and for the template's definition read for an instance.
bool old_member_specialization(il_type* cls, fe_symbol* member, const source_position* pos);

// "template<> int A<char>::s = 1;": the definition is the instance's own;
// the template's definition is not made for it.
void mark_member_specialized(fe_symbol* member);

// The name becomes the empty locator at the position, in error: the
// declaration goes on without declaring it.
void mark_name_in_error(name_locator* name, const source_position& position);
