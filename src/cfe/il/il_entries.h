// IL entries: the kinds of record the front end describes a translation
// unit with, the prefix words in front of every entry, the header of named
// entities, allocation in the right memory region, and the per-kind lists
// that keep file-scope entries reachable.
//
// An entry's address is the address just behind its prefix, so every
// prefix field lies at a fixed distance below the entry:
//   file-scope entry of the primary unit:   [next_of_kind][flags]
//   file-scope entry of a secondary unit:   [corresponding][next_of_kind][flags]
//   entry of any other region:              [flags]
#pragma once

#include <cstddef>
#include <cstdint>

#include "cfe/diag/line_map.h"

// Every IL record, declared once here so that records can refer to each
// other without including each other.
#define X(kind, record) struct record;
#include "cfe/il/il_entry_kinds.def"
#undef X
struct fe_symbol;

enum il_entry_kind : uint8_t {
#define X(kind, record) kind,
#include "cfe/il/il_entry_kinds.def"
#undef X
  iek_count  // 84
};

extern const char* const il_entry_kind_names[iek_count];
// Fixed record size per kind, 1 for the text kinds, then the sentinel 9999.
extern const uint32_t il_entry_size_table[iek_count + 1];

// Texts are plain NUL-terminated bytes in IL memory.
struct il_text {
  char first;
};
// Placeholder record of iek_none (never allocated).
struct il_no_entry {
  uintptr_t unused;
};

// --- The prefix ------------------------------------------------------------------
enum : uint8_t {
  ilf_in_file_scope_region = 0x01,
  ilf_secondary_tu_entry = 0x02,
  ilf_visited = 0x04,
  ilf_lowered = 0x08,
  ilf_needed_mark = 0x10,
};

struct il_flags_word {
  uint8_t flags;
  uint8_t unused[7];
};

inline uint8_t& il_entry_flags(const void* entry) {
  return reinterpret_cast<il_flags_word*>(const_cast<char*>(static_cast<const char*>(entry)) -
                                          sizeof(il_flags_word))
      ->flags;
}
inline bool il_in_file_scope_region(const void* entry) {
  return il_entry_flags(entry) & ilf_in_file_scope_region;
}
inline bool il_is_secondary_tu_entry(const void* entry) {
  return il_entry_flags(entry) & ilf_secondary_tu_entry;
}
// Only for entries of a file-scope region.
inline void*& il_next_of_kind(const void* entry) {
  return *reinterpret_cast<void**>(const_cast<char*>(static_cast<const char*>(entry)) -
                                   sizeof(il_flags_word) - sizeof(void*));
}
// Only for file-scope entries of a secondary unit.
inline void*& il_corresponding_entry(const void* entry) {
  return *reinterpret_cast<void**>(const_cast<char*>(static_cast<const char*>(entry)) -
                                   sizeof(il_flags_word) - 2 * sizeof(void*));
}

// --- Correspondence across units ------------------------------------------------
struct correspondence_record {
  void* canonical;
  void* primary_member;
  il_entry_kind entry_kind;
};

// --- The header of named entities ------------------------------------------------
enum access_specifier : uint8_t {
  as_public = 0,
  as_protected = 1,
  as_private = 2,
  as_inaccessible = 3,
};

struct il_entity_header {
  fe_symbol* symbol;  // null when no name binds the entity
  char* name;         // iek_id_name text, null when unnamed
  char* external_name;
  correspondence_record* correspondence;
  il_scope* parent_scope;
  il_routine* enclosing_routine;  // null at namespace and file scope
  source_position position;
  il_entity_qualifier* qualifier;
  // flags1: 0-1 access, 4 referenced, 5 needed, 6-7 decl_state.
  // flags2: 1 is_local, 2 in_orphaned_list, 3 is_class_member.
  // flags3: 3 needed_with_scope; 6 and 7 take part in entity comparison.
  // flags4: 4 "set but never used" suppressed, 5 "declared but never
  //         referenced" suppressed where declared.
  uint8_t flags1, flags2, flags3, flags4;
  il_attribute* attributes;
};

enum : uint8_t {
  ehf1_access_mask = 0x03,
  ehf1_referenced = 0x10,
  ehf1_needed = 0x20,
  ehf1_decl_state_mask = 0xC0,
  ehf2_is_local = 0x02,
  ehf2_in_orphaned_list = 0x04,
  ehf2_is_class_member = 0x08,
  ehf3_needed_with_scope = 0x08,
  ehf4_set_but_not_used_suppressed = 0x10,
  ehf4_declared_not_referenced_suppressed = 0x20,
};

inline access_specifier entity_access(const il_entity_header* h) {
  return static_cast<access_specifier>(h->flags1 & ehf1_access_mask);
}
inline int entity_decl_state(const il_entity_header* h) { return h->flags1 >> 6; }
inline bool entity_is_class_member(const il_entity_header* h) {
  return h->flags2 & ehf2_is_class_member;
}

// The entity header of an entry of a named kind, else null.
il_entity_header* entity_header_of(il_entry_kind kind, void* entry);

// --- Per-kind lists ------------------------------------------------------------------
struct il_kind_list {
  void* head;
  void* tail;
};
struct translation_unit;

// The current unit's table; each unit keeps its own, swapped with the
// unit's registered state (a unit record's kind-list slot points at it).
extern il_kind_list il_kind_lists[iek_count];

// --- Module state -------------------------------------------------------------------
// Per unit: 1 while the primary (first) unit of the run is current.
extern int in_primary_tu;
extern int mark_new_entries_lowered;
extern size_t file_prefix_size;
extern size_t local_prefix_size;
extern il_entity_header entity_header_template;
extern uint8_t default_calling_convention;

// --- Allocation ------------------------------------------------------------------------
// All return the address behind the prefix of zeroed memory; none fails.
void* alloc_il_entry(size_t size);
void* alloc_shared_il_entry(size_t size);
void* alloc_il_entry_in_tu(size_t size, translation_unit* unit);
void* alloc_local_il_entry(size_t size);
// The region an entry was allocated for (its prefix records it); a restored
// precompiled entry is given the region it stands in.
int il_entry_region(const void* entry);
void set_il_entry_region(void* entry, int region);
// Beside an existing entry (or in the file scope when there is none).
void* alloc_il_entry_like(const void* existing, size_t size);
translation_unit* tu_of_entry(const void* entry);
// Gives back an entry of the primary unit that was the last allocation of
// its region and that nothing points at; answers whether it did.
bool release_last_il_entry(void* entry, size_t size);

char* copy_string_to_il(const char* text, bool in_il);
char* copy_counted_string_to_il(size_t length, bool in_il, const char* source);

// --- Per-kind lists ----------------------------------------------------------------------
// A null unit means the current one.
void* append_to_kind_list(translation_unit* unit, void* entry, il_entry_kind kind);
void list_file_scope_entry(il_entry_kind kind, void* entry, translation_unit* unit);
il_kind_list* il_kind_lists_of(translation_unit* unit);

// --- Set-up -------------------------------------------------------------------------------
void set_il_prefix_size();
// One-time set-up; registers the IL's per-unit state with the
// translation-unit manager.
void init_il_entry_module(bool cplusplus);
// Per-unit set-up of the IL's own state: kind lists, template-argument
// free list, the language settings the type questions read and the
// basic-type caches.
void init_il_for_unit();
