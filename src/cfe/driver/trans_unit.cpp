// Translation-unit records and the swapping of per-unit globals.
#include "cfe/driver/trans_unit.h"

#include <cstring>
#include <vector>

#include "cfe/decl/decl_loop.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_entries.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pch/pch_files.h"
#include "cfe/pp/preprocess.h"
#include "cfe/driver/tu_end.h"
#include "com/driver/not_built.h"

// Keeps one set of live globals usable by several translation units by copying them out and back.
// Registration builds a list giving each global an offset, and tu_storage_size, the running total,
// sizes the storage block of each unit created later. A switch saves the current unit's globals
// and then loads the next unit's, while a stack decides which unit becomes current again after a
// pop. Processing a unit creates its record, makes it current, runs the front end over it and pops
// it.
translation_unit* current_tu = nullptr;
translation_unit* primary_tu = nullptr;
translation_unit* last_tu = nullptr;
int foreign_tu_depth = 0;
size_t tu_storage_size = 0;
tu_variable_entry* tu_variables = nullptr;

int tu_is_main_unit = 0;
const char* tu_source_name = nullptr;
int tu_has_source_record = 0;

namespace {

tu_variable_entry* tu_variables_tail = nullptr;
std::vector<translation_unit*> tu_stack;
std::vector<tu_switch_actions> switch_actions;

// Keeps offsets multiples of 8: 1 becomes 8, 8 stays 8 and 13 becomes 16.
size_t round_up_8(size_t n) { return (n + 7) & ~size_t{7}; }

// Unit records and their storage live in region 0 for the whole run.
void* alloc_permanent(size_t size) { return alloc_in_region(size ? size : 8, 0); }

void save_tu_variables(translation_unit* unit) {
  for (tu_variable_entry* v = tu_variables; v; v = v->next) {
    unsigned char* copy = unit->storage + v->offset;
    std::memcpy(copy, v->address, v->size);
    // Slot 0 is TU_SLOT_NONE, so a variable registered with it has no pointer to redirect.
    if (v->slot) unit->slots[v->slot] = copy;
  }
  for (const tu_switch_actions& a : switch_actions)
    if (a.save) a.save(unit);
}

void restore_tu_variables(translation_unit* unit) {
  for (tu_variable_entry* v = tu_variables; v; v = v->next) {
    std::memcpy(v->address, unit->storage + v->offset, v->size);
    if (v->slot) unit->slots[v->slot] = v->address;
  }
  for (const tu_switch_actions& a : switch_actions)
    if (a.restore) a.restore(unit);
}

}  // namespace

void register_tu_variable(size_t size, void* address, int slot) {
  auto* entry = static_cast<tu_variable_entry*>(alloc_permanent(sizeof(tu_variable_entry)));
  entry->address = address;
  entry->size = size;
  entry->offset = tu_storage_size;
  entry->slot = slot;
  // Appending keeps list order equal to offset order. From an empty list, the three variables of
  // init_tu_manager get offsets 0, 8 and 16 and leave tu_storage_size at 24.
  if (tu_variables_tail)
    tu_variables_tail->next = entry;
  else
    tu_variables = entry;
  tu_variables_tail = entry;
  tu_storage_size += round_up_8(size);
}

void add_tu_switch_actions(const tu_switch_actions& actions) { switch_actions.push_back(actions); }

translation_unit* alloc_translation_unit() {
  auto* unit = static_cast<translation_unit*>(alloc_permanent(sizeof(translation_unit)));
  unit->storage = static_cast<unsigned char*>(alloc_permanent(tu_storage_size));
  unit->fresh = 1;
  // The slots start at the live globals because the caller makes the unit current without a
  // restore. The storage holds zeros until the first save, so restoring earlier would zero the
  // globals.
  for (tu_variable_entry* v = tu_variables; v; v = v->next)
    if (v->slot) unit->slots[v->slot] = v->address;
  return unit;
}

void switch_current_tu(translation_unit* unit) {
  // Going on here would be needless work for a unit whose globals are already live.
  if (unit == current_tu) return;
  if (current_tu) save_tu_variables(current_tu);
  current_tu = unit;
  // With a null unit the old state is saved and the globals keep their values, belonging to no
  // unit.
  if (unit) restore_tu_variables(unit);
}

void push_tu_stack(translation_unit* unit) {
  tu_stack.push_back(unit);
  if (unit != current_tu) switch_current_tu(unit);
  if (unit != primary_tu) ++foreign_tu_depth;
}

void pop_tu_stack() {
  if (tu_stack.empty()) return;
  translation_unit* top = tu_stack.back();
  tu_stack.pop_back();
  if (top != primary_tu) --foreign_tu_depth;
  // When the last entry goes, the popped unit stays current and its globals stay live.
  if (!tu_stack.empty()) switch_current_tu(tu_stack.back());
}

void refresh_tu_variable_slots() {
  if (!current_tu) return;
  for (tu_variable_entry* v = tu_variables; v; v = v->next)
    if (v->slot) current_tu->slots[v->slot] = v->address;
}

void init_tu_manager() {
  register_tu_variable(sizeof tu_is_main_unit, &tu_is_main_unit, TU_SLOT_NONE);
  register_tu_variable(sizeof tu_source_name, &tu_source_name, TU_SLOT_NONE);
  register_tu_variable(sizeof tu_has_source_record, &tu_has_source_record, TU_SLOT_NONE);
}

void reset_tu_chain() {
  current_tu = nullptr;
  primary_tu = nullptr;
  last_tu = nullptr;
  tu_stack.clear();
  tu_has_source_record = 0;
  foreign_tu_depth = 0;
}

void clear_tu_manager() {
  tu_variables = nullptr;
  // Head and tail must be cleared together: a stale tail would make the next registration link
  // behind an old entry and leave the list head null.
  tu_variables_tail = nullptr;
  tu_storage_size = 0;
  tu_is_main_unit = 0;
  tu_source_name = nullptr;
  tu_stack.clear();
  switch_actions.clear();
}

void process_translation_unit(int main_unit, source_record* source, const char* file_name) {
  // Must come before the assignments below, which overwrite registered globals of the unit that is
  // still current.
  if (current_tu) save_tu_variables(current_tu);
  clear_current_positions();
  tu_is_main_unit = main_unit;
  tu_source_name = file_name;
  tu_has_source_record = source != nullptr;
  set_il_prefix_size();
  if (main_unit) reset_front_end_modules();

  translation_unit* unit = alloc_translation_unit();
  unit->source = source;
  unit->from_command_line = source == nullptr;
  if (!primary_tu) primary_tu = unit;
  // The new unit's globals are the live ones, initialised next.
  current_tu = unit;
  tu_stack.push_back(unit);
  if (unit != primary_tu) ++foreign_tu_depth;
  if (last_tu)
    last_tu->next = unit;
  last_tu = unit;

  if (source) subsystem_not_available("opening a translation unit for template instantiation");

  init_front_end_for_tu();
  // Read only after the per-unit initialisation, so the record gets the region number in force for
  // this unit.
  unit->file_scope_region = file_scope_region;

  if (fe_settings.preprocess_only_mode) {
    note_pch_in_preprocessing_run();
    open_primary_source();
    preprocess_only();
  } else {
    process_pch_at_tu_start();
    open_primary_source();
    tu_declaration_loop();
    maybe_create_pch();
  }
  end_translation_unit();
  // For a nested unit this brings back the globals of the unit below it, saved on entry.
  pop_tu_stack();
}
