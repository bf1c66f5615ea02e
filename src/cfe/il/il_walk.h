// The IL walkers: one description of every entry kind's pointer fields
// (which kind each points to, whether the pointee is an owned child or only
// referred to, which lists an entry owns) from which four routines are
// generated: walker A (the full walk with hooks), walkers B and C (the
// needed and kept marking walks) and the pointer visitor (the hooks applied
// to one entry's fields). A walk is configured entirely by the words of
// il_walk_state; every entry routine saves the words it sets and restores
// them, so walks may nest through hooks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cfe/il/il_entries.h"

using walk_filter_fn = int (*)(void* entry, il_entry_kind kind);
using walk_pointer_fn = void* (*)(void* pointer, il_entry_kind kind);
using walk_link_fn = void* (*)(void* link, il_entry_kind kind);
using walk_string_fn = void (*)(char* text, il_entry_kind kind, size_t length);
using walk_post_fn = void (*)(void* entry, il_entry_kind kind);

struct il_walk_state {
  // Called first for every entry a walker is asked to visit; a non-zero
  // answer ends the visit. With a filter the walker leaves the visited
  // marks and the descend rule to the filter.
  walk_filter_fn pre_visit_filter;
  // Called with each pointer field (walker A and the pointer visitor); the
  // answer is stored back into the field.
  walk_pointer_fn pointer_hook;
  // Called with each list link; the answer is stored back into the link.
  walk_link_fn link_hook;
  walk_string_fn string_hook;
  walk_post_fn post_visit_hook;
  // The root's secondary-unit bit (read by the marking filters).
  int tu_local_only;
  // When clear, file-scope entries are not entered but kept reachable
  // through the per-kind lists.
  int descend_file_scope;
  // The value the visited bit of an entry takes when it is visited.
  int toggle;
  // The walk an entry was last visited by (kept in the entry's prefix): an
  // entry counts as visited only by the walk that marked it, whatever the
  // phase of its visited bit.
  uint32_t walk_number;
};
extern il_walk_state il_walk;

// The three walkers and the pointer visitor.
int walk_il_entry(void* entry, il_entry_kind kind);
int walk_il_entry_b(void* entry, il_entry_kind kind);
int walk_il_entry_c(void* entry, il_entry_kind kind);
void remap_entry_pointers(il_entry_kind kind, void* entry);

void apply_walk_string_hook(size_t length, char* text, il_entry_kind kind);

// Entry routines.
void walk_tu_il(walk_pointer_fn pointer_hook, walk_post_fn post_visit_hook,
                walk_string_fn string_hook, walk_link_fn link_hook, walk_filter_fn filter);
void walk_region_il(int region, walk_post_fn post_visit_hook, walk_string_fn string_hook,
                    walk_pointer_fn pointer_hook, walk_link_fn link_hook, walk_filter_fn filter);
void walk_all_kind_lists();
void walk_all_kind_lists_c();
// The hooks of the merging of units; installed by walk_entry_copying_to_primary
// and remap_entry_to_primary.
struct multi_unit_copy_hooks {
  walk_string_fn copy_text_to_primary;
  walk_post_fn copy_entry_onto_primary;
  walk_filter_fn copy_filter;
  walk_pointer_fn remap_pointer_to_primary;
  walk_link_fn remap_link_to_primary;
};
extern multi_unit_copy_hooks multi_unit_hooks;
void walk_entry_copying_to_primary(void* entry, il_entry_kind kind);
void remap_entry_to_primary(void* entry, il_entry_kind kind);
// Clears every walker word and the marking flag marking_descends_all.
void reset_il_walkers();

// Starts a new walk number (used by entry routines; exposed for tests).
uint32_t begin_walk_number();
