// Scope lists, the removal of unneeded IL and the IL module's set-up.
//
// Entities are appended to the lists of their IL scope (routines, asm
// entries, labels, templates, pragma and attribute entries, macros); after
// the marking walk of a unit, what carries no keep mark is removed before
// the unit is lowered and translated.
#pragma once

#include <cstdint>

#include "cfe/il/il_entries.h"

struct il_routine;
struct il_asm_entry;
struct il_label;
struct il_template;
struct il_pragma;
struct il_ms_attribute;
struct il_macro;
struct il_variable;
struct il_type;
struct il_namespace;

// The standard pragmas' states (per unit).
enum : uint8_t { stdc_off = 1, stdc_on = 2, stdc_default = 3 };
extern uint8_t stdc_fp_contract_state;
extern uint8_t stdc_fenv_access_state;
extern uint8_t stdc_cx_limited_range_state;
// Sets one state (1 FP_CONTRACT, 2 FENV_ACCESS, 3 CX_LIMITED_RANGE).
void set_stdc_pragma_state(int which, uint8_t value);
// Latched when FENV_ACCESS turns ON: a routine body clears it at its start
// and reads it at its end, so that a body with the pragma anywhere in it is
// translated under the pragma.
extern bool fenv_access_turned_on;
// Latched when FP_CONTRACT turns OFF, read the same way.
extern bool fp_contract_turned_off;
// The packing a class that records none is compared with (multi-unit checks).
extern int default_class_packing_code;

// --- Appends --------------------------------------------------------------------------------
// depth: a scope-stack depth; -1 or out of range means the file scope.
void add_routine_to_scope(il_routine* routine, int depth);
void remove_routine_from_scope(il_routine* routine, int depth);
void add_asm_entry_to_scope(il_asm_entry* entry);
void add_label_to_function(il_label* label);
void add_template_to_scope(il_template* entry, int depth);
void add_pragma_entry_to_scope(il_scope* scope, il_pragma* entry, int depth);
il_pragma* find_pragma_entry(il_pragma* list, il_scope* scope, const void* entity);
void add_attribute_entry_to_scope(il_ms_attribute* entry);
void add_macro_entry(il_macro* entry);
// Records the entry a block scope is for (a handler's block).
void set_scope_associated_entry(void* entry);

// --- Removal of unneeded IL --------------------------------------------------------------------
void note_instances_used_by_scope(il_scope* scope);
void discard_unneeded_routine_bodies();
void remove_unneeded_entities(il_scope* scope);
void reset_routine_definition(il_scope* function_scope);
void drop_variable_dynamic_init(il_variable* variable);
void drop_class_from_friends(il_type* class_type);
void drop_default_argument_lifetimes(il_type* routine_type);
// The end-of-unit sequence the driver runs: the final kept marking from
// the file scope, then the removal (skipped when errors were reported).
void remove_unneeded_il_of_unit();

// --- Small queries -------------------------------------------------------------------------------
il_namespace* skip_namespace_aliases(il_namespace* ns);
bool entity_in_unnamed_namespace(const il_entity_header* header);
uint32_t member_alignment(const void* member, il_entry_kind kind);
il_routine* key_member_routine(il_type* class_type);
bool entity_local_class_member(const il_entity_header* header);

// --- Set-up --------------------------------------------------------------------------------------
void init_il_module();
void init_il_module_for_tu();
void reset_il_module();
