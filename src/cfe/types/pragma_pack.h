// #pragma pack: the packing value that caps the alignment of the members of
// classes defined while it is in force, and the stack of saved values with
// their identifiers (push, pop, show).
#pragma once

#include <cstdint>

struct pending_pragma;

struct pack_stack_entry {
  pack_stack_entry* next;  // the older entry
  char* identifier;        // the identifier given with push, or null
  uint32_t value;          // the packing value when the entry was pushed
};

// What save_pack_state keeps and restore_pack_state puts back.
struct pack_state_save {
  uint32_t value;
  pack_stack_entry* stack;
};

// Parses and applies one #pragma pack (the handler of the pack pragma).
void handle_pragma_pack(pending_pragma* record);

// 1 and the value stored when it is a power of two from
// TARG_MINIMUM_PACK_ALIGNMENT up to TARG_MAXIMUM_PACK_ALIGNMENT; 0
// otherwise (0, negative values, values that do not fit the packing value).
int pack_value_is_valid(int64_t value, uint32_t* packing_value);

// The packing value in force (0: not set).
uint32_t current_pack_alignment();
// The packing value in force, or the pack_alignment option's value when
// none is; what a class definition records when it begins.
uint32_t default_pack_alignment();

void push_pack_entry(const char* identifier);
void pop_pack_entry();
// Null identifier: the top entry; else the first entry from the top with
// that identifier, or null.
pack_stack_entry* find_pack_entry(const char* identifier);

// Around class and instantiated routine definitions: a #pragma pack
// inside one is local to it.
void save_pack_state(pack_state_save* saved, uint32_t new_value);
void restore_pack_state(const pack_state_save* saved);

// Set-up: one-time (registers the per-unit state and the pragma handler),
// per unit (value 0, empty stack) and reset (the free list is emptied).
void init_pragma_pack_module();
void init_pragma_pack_for_tu();
void reset_pragma_pack_module();
