// The words a whole-unit walk of the IL starts from, and the routine-body
// context that walks and traversals of a body read.
#pragma once

#include <cstdint>

struct il_scope;
struct il_source_file;
struct il_routine;
struct il_scope_orphaned_list_header;
struct il_macro;
struct line_map_entry;
struct il_type;
struct il_name_pair;

// Per unit (registered with the unit manager, swapped with the unit). The
// file scope itself is the scope stack's file_scope_il_scope; the source
// files and line-map entries are the line map's lists.
struct il_unit_roots {
  il_routine* main_routine;       // a reference set by declaration processing
  char* texts[2];                 // iek_other_text
  il_scope_orphaned_list_header* orphaned_headers;  // chained by next
  il_macro* macros;               // chained by next
  il_macro* last_macro;
  il_type* scopeless_types;       // chained by next
  il_name_pair* name_pairs;       // chained by next
};
extern il_unit_roots il_roots;

// The IL scope of the routine body being processed, null outside one. Code
// that processes a body sets it and restores the previous value after.
extern il_scope* current_scope_context;

// The scope registered for a memory region, null when none.
il_scope* scope_of_region(int region);
// The current unit's file scope.
il_scope* unit_file_scope();

// Registers the roots as per-unit state (once, at start-up).
void register_il_roots();
// Per unit: empty roots, no body context.
void reset_il_roots();
