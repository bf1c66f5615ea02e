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
