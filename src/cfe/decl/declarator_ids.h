// Declarator-ids: the name a declarator declares, scanned and checked.
#pragma once

#include <cstdint>

#include "cfe/decl/declarators.h"

struct declarator_id_result {
  bool constructor;
  bool destructor;
  bool names_own_class;
  std::uint32_t result_flags;  // drf_cfront_typedef_qualifier, drf_scopes_reactivated
};

// The current token starts a name; copies it into the caller's locator.
void scan_declarator_id(decl_parse_state* state, std::uint32_t options, name_locator* name,
                        declarator_id_result* result);

// C++: whether the current token starts a nested-name-specifier that is not
// scanned yet: "::", "N::" or a class template's "X<...>".
bool at_unscanned_qualifier();
// C++: when the current token names a class template, the kind of the
// token after its template-id ahead ("::" in "X<int>::B", "{" in "struct
// X<int> {"), else tok_error; the tokens stay unread.
token_kind token_after_template_id();

// The namespace that qualifies a declarator-id ("N::f"), or null.
il_namespace* namespace_of_qualified_name(const name_locator* name);
// For a declarator-id qualified by a namespace: checks that it names a
// member declared before, from the namespace or one enclosing it, and opens
// the namespace's scopes for the rest of the declaration (its parameters,
// body or initializer); close_qualifying_namespace ends them.
void open_qualifying_namespace(decl_parse_state* state, il_namespace* ns, name_locator* name);
void close_qualifying_namespace(decl_parse_state* state);
// A function named through its namespace must have the parameters of one
// declared there (148 otherwise; the name is then dropped).
void check_qualified_function_redeclaration(decl_parse_state* state, name_locator* name);
