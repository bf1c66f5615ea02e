/*
 * Holds the current unit's IL roots and body context, registers both as per-unit state, and maps
 * region numbers to scopes.
 */
#include "cfe/il/il_roots.h"

#include <cstring>

#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_code.h"
#include "cfe/names/scope_stack.h"

il_unit_roots il_roots;
il_scope* current_scope_context;

il_scope* scope_of_region(int region) {
  // Both bounds count: with region_count 5 and a capacity of 4, region 4 gives null.
  if (region <= 0 || region > region_count || region >= region_table_capacity || !region_scopes)
    return nullptr;
  return region_scopes[region];
}

il_scope* unit_file_scope() { return file_scope_il_scope; }

void register_il_roots() {
  register_tu_variable(sizeof il_roots, &il_roots, TU_SLOT_NONE);
  register_tu_variable(sizeof current_scope_context, &current_scope_context, TU_SLOT_NONE);
}

void reset_il_roots() {
  std::memset(&il_roots, 0, sizeof il_roots);
  current_scope_context = nullptr;
}
