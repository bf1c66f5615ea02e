// Translation units of a run and their per-unit state. Front-end modules
// keep their state in ordinary globals; each registers, once, the globals
// that belong to a unit, and the manager keeps a copy of them for every
// unit that is not current and swaps them when the current unit changes.
#pragma once

#include <cstddef>
#include <cstdint>

struct il_scope;
struct source_record;  // the file an on-demand unit is opened from

// Pointer fields of a unit record that always point at a registered
// variable's current home: the live global while the unit is current, its
// saved copy otherwise.
enum tu_slot : int {
  TU_SLOT_NONE = 0,
  TU_SLOT_IL_KIND_LISTS = 1,  // the IL module's per-kind entry lists
  TU_SLOT_NAME_PREFIX = 2,    // the host layer's unique-name prefix
  TU_SLOT_COUNT
};

struct translation_unit {
  translation_unit* next;       // chain of all units, in creation order
  il_scope* file_scope;         // set by the per-unit initialisation
  unsigned char* storage;       // the registered globals while not current
  void* slots[TU_SLOT_COUNT];
  source_record* source;        // none for a unit named on the command line
  uint8_t from_command_line;
  uint8_t fresh;                // 1 at creation
  int file_scope_region;
  void* module_data;            // free for the modules' switch actions
};

struct tu_variable_entry {
  tu_variable_entry* next;
  void* address;
  size_t size;
  size_t offset;  // of the saved copy inside a unit's storage block
  int slot;
};

// Manager state.
extern translation_unit* current_tu;
extern translation_unit* primary_tu;
extern translation_unit* last_tu;
// Stack entries whose unit is not the primary one (read by name lookup).
extern int foreign_tu_depth;
extern size_t tu_storage_size;
extern tu_variable_entry* tu_variables;

// Registered by the manager itself, so saved per unit.
extern int tu_is_main_unit;
extern const char* tu_source_name;
extern int tu_has_source_record;

// Each registered global takes its size rounded up to 8 in a unit's
// storage block. Only during start-up, before the first unit exists.
void register_tu_variable(size_t size, void* address, int slot);

translation_unit* alloc_translation_unit();
// Saves the current unit and restores the given one (nothing when it is
// already current).
void switch_current_tu(translation_unit* unit);
void push_tu_stack(translation_unit* unit);
void pop_tu_stack();

// Modules whose per-unit state is more than plain registered globals (the
// IL header's lists, the open scopes) add actions that run after the
// registered globals are saved or restored.
struct tu_switch_actions {
  void (*save)(translation_unit* unit);
  void (*restore)(translation_unit* unit);
};
void add_tu_switch_actions(const tu_switch_actions& actions);

// One unit from start to end: the unit named on the command line
// (main_unit 1, no source record), or one opened on demand.
void process_translation_unit(int main_unit, source_record* source, const char* file_name);

void init_tu_manager();          // one-time list
void reset_tu_chain();           // before the first unit
void clear_tu_manager();         // early list
void refresh_tu_variable_slots();
