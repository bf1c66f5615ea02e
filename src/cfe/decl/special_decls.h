// Declarations in special forms and positions: linkage specifications,
// static assertions, asm declarations, declarations without declarator and
// anonymous unions, old-style parameter declarations and the checks every
// parameter passes, and declarations in conditions.
#pragma once

#include "cfe/decl/decl_state.h"

struct name_locator;
struct il_asm_entry;
struct il_routine;
struct il_type;
struct il_variable;

void parse_linkage_specification(decl_parse_state* state);
// Whether the declaration being read is inside an explicit extern "C++".
bool in_explicit_cpp_linkage();
void parse_static_assert(bool leave_semicolon);
il_asm_entry* parse_asm_declaration(bool register_entry, il_attribute* attributes, bool allowed, bool local);
void declare_anonymous_union(decl_parse_state* state);
void declare_old_style_parameter(decl_parse_state* state, name_locator* name);
// The declaration in a C++ "if", "while", "switch" or "for" condition,
// declared in the condition scope the caller opened; a variable of the
// error type after an error, so that the statement still parses.
il_variable* parse_condition_declaration();
