// The record that carries a name from the lexer to lookup and to the
// declaration code: the identifier as written, where it was written, how it
// was qualified and, once looked up, the symbol it denotes.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct identifier_entry;
struct fe_symbol;

struct name_locator {
  identifier_entry* identifier;  // null for an unnamed locator
  source_position position;
  // Bit 0 qualified, 1 begins with "::", 2 qualified by the global
  // namespace alone, 3 operator name, 4 conversion name, 5 destructor
  // name, 6 finalizer name, 7 literal operator name.
  std::uint8_t qual_flags;
  // Bit 6: the locator is in error and every lookup of it finds nothing;
  // bit 7: `symbol` is fixed.
  std::uint8_t state_flags;
  std::uint8_t name_flags;
  fe_symbol* symbol;  // result of the last lookup
  void* qualifier;
  fe_symbol* accessor_owner;
  void* template_args;
  void* qualifier_record;
  std::uintptr_t special_type;
};

enum : std::uint8_t { nls_in_error = 0x40, nls_symbol_fixed = 0x80 };

// The unnamed, error-free template every new locator is copied from.
extern const name_locator empty_name_locator;
