// Enumeration specifiers: the head (name, base, redeclarations), the
// enumerator list with its values, and the choice of the underlying
// integer kind.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"

struct il_type;
struct il_constant;

il_type* scan_enum_specifier(decl_parse_state* state, std::uint32_t options, bool* error, bool* definition);

// The enumerator constants of an enumeration, in order.
il_constant* first_enumerator(const il_type* enum_type);
// The integer kind `__underlying_type` gives for an enumeration: its own
// kind, or in GNU C++ the unsigned counterpart when no enumerator is
// negative (as g++ chooses; the values are laid out and promoted as the
// signed kind all the same).
int enum_underlying_kind(const il_type* enum_type);
