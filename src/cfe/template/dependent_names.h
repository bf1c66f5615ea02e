// Names of members of classes that depend on a template's parameters:
// "typename C<T>::type" and "typename C<T>::template alias<U>" written in a
// template's own declaration (an alias template's type, a function
// template's signature). Such a name is a type of its own that stands for
// the member until the template's arguments are known; substituting the
// arguments finds the member in the class they make.
#pragma once

#include <vector>

#include "cfe/diag/line_map.h"

struct il_template_arg;
struct il_type;
struct identifier_entry;

// Whether the tokens name a namespace: ["::"] name {"::" name}, each a
// namespace (or a namespace alias); *named (when given) is that namespace.
struct cached_token;
struct il_namespace;
bool tokens_name_namespace(const std::vector<cached_token*>& tokens, il_namespace** named);

// The template arguments of the tokens "<" ... ">" (which may end in
// ">>"); *error set when they do not end at the last token.
il_template_arg* read_template_arg_tokens(const std::vector<cached_token*>& tokens, bool* error);

// The member a dependent name names: in scope (a dependent type), the
// member type or member alias template name, with args for the latter.
struct dependent_name {
  il_type* scope;
  identifier_entry* name;
  il_template_arg* args;  // "template name<args>"; null for a plain name
  bool template_form;
};

// At the name after "typename" in a template's own declaration: the
// qualified name read whole; a dependent-name type when its qualifier
// depends on the template's parameters, else the member type it names
// (the error type after a message when there is none).
il_type* scan_dependent_typename();

// A type lookup made up for a member of a dependent class ("value_type"
// in "C::value_type::*") as the dependent name it is ("C::value_type"),
// which substitution and deduction read; any other type as it is.
il_type* dependent_name_for_placeholder(il_type* type);

// The member type "name" of a class over template parameters, kept as the
// dependent name ("A<T>::type" before "::*").
il_type* dependent_member_type(il_type* scope, identifier_entry* name, const source_position& position);

// The record of a dependent-name type (null for other types).
const dependent_name* dependent_name_of(const il_type* type);
// Whether the type is of the dependent-name kind, with its record or not
// (one read back from a precompiled header file has none until given).
bool is_dependent_name_type(const il_type* type);
// Gives a dependent-name type read back without its record the record n.
void attach_dependent_name(il_type* type, const dependent_name& n);

// The name again over a scope and arguments that still depend on
// parameters (another template's, while an alias template is used in it).
il_type* remake_dependent_name(const dependent_name* n, il_type* scope, il_template_arg* args);

// The member type the name stands for once its scope is the class given
// (complete, no parameters left); null when the class has no such type.
il_type* resolve_dependent_name(const dependent_name* n, il_type* scope, il_template_arg* args);
