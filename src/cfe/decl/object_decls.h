// Object declarations: the declarator of a variable entered with its
// storage class, definition status, initializer and checks.
#pragma once

#include "cfe/decl/decl_state.h"

struct name_locator;
struct declarator_positions;

// Set while the loop variable of a range-based for whose range could not
// be used is declared: without an initializer its "auto" type becomes the
// error type with no further message.
extern bool quiet_uninitialized_auto;
void declare_object_declarator(decl_parse_state* state, name_locator* name, declarator_positions* positions);
// Creates or finds the variable; the state's entity is its symbol.
enum : unsigned {
  dvf_always = 0x001,
  dvf_defines = 0x002,
  dvf_tentative = 0x200,
  dvf_initialized = 0x800,
};
fe_symbol* declare_variable(name_locator* name, decl_parse_state* state, unsigned flags);
// Reads "asm" "(" string ")" after a declarator (GNU modes).
void scan_asm_name_specifier(decl_parse_state* state, bool is_function);
