// Initializers of declarations: the checks on what may be initialized, the
// choice of the initialization form, and the result stored on the
// variable as a constant or a dynamic initialization.
#pragma once

#include "cfe/decl/decl_state.h"

struct il_variable;
struct il_dynamic_init;
struct il_statement;

// After "=" or "(" (consumed; a "{" stays current).
void scan_declaration_initializer(decl_parse_state* state, const source_position* position, int context_code,
                                  bool parenthesized, bool* incomplete_type);
// A non-static data member's default initializer ("= ..." or "{...}" at
// the current token) for an object of the type, read inside a constructor:
// the member's initialization, null with *failed set after an error.
il_dynamic_init* scan_member_default_initializer(il_type* type, const source_position* position, bool* failed);
// Gives a variable its dynamic initialization (and an initialization
// statement inside a function).
il_statement* attach_variable_dynamic_init(il_variable* variable, il_dynamic_init* init,
                                           const source_position* position);

// A compound literal's braced list at "{" for *type (an unknown bound is
// deduced into *type): a constant (with its dynamic-init record) or a
// dynamic initialization, both null after an error.
void scan_compound_literal_initializer(il_type** type, bool static_storage, const source_position* position,
                                       il_constant** constant, il_dynamic_init** dynamic_init);
