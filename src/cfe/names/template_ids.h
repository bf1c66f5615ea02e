// Template-id scanning: a template name and its argument list (C<int>,
// N::C<T*>::x, f<int>, T::template X<U>) become one result, decided at
// once because the next component of a qualified name is looked up in it:
// a class template specialization, a function template name carrying its
// explicit arguments, a placeholder template keeping its arguments, the
// current class, or an error. The whole template-id is reduced to one
// identifier token (the ">" token turned into it).
#pragma once

#include <cstdint>

#include "cfe/lex/tokens.h"

struct fe_symbol;

// The template-id step of qualified-name scanning: S is the component's
// symbol (or null), next the kind of the token after the name.
fe_symbol* scan_template_args_for_name(fe_symbol* s, token_kind next, uint32_t scan_options,
                                       bool* error);
// The current token is the template name, S its symbol or null.
fe_symbol* scan_template_id_in_name(fe_symbol* s, uint32_t scan_options, bool* error);
fe_symbol* keep_function_template_args(fe_symbol* s, token_kind next, bool* error);
fe_symbol* keep_placeholder_template_args(fe_symbol* r, fe_symbol* s, uint32_t scan_options);
// Called when the current token is not ">" at the end of a list.
void check_template_args_end(bool* error);
// Checks the qualified name just scanned as the declarator of a member
// declaration; true when a message was issued.
bool check_member_declaration_qualifier(uint32_t scan_options);
// May the class template stand without arguments here (the current class)?
// The symbol may be replaced by that class.
bool current_class_for_template_name(fe_symbol** s);
