#include "cfe/il/il_entries.h"

#include <cstring>
#include <type_traits>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/types/types.h"

const char* const il_entry_kind_names[iek_count] = {
#define X(kind, record) #kind,
#include "cfe/il/il_entry_kinds.def"
#undef X
};

namespace {
// Text kinds take their length from the text.
template <typename T>
constexpr uint32_t record_size() {
  if constexpr (std::is_same_v<T, il_text>)
    return 1;
  else
    return static_cast<uint32_t>(sizeof(T));
}
}  // namespace

const uint32_t il_entry_size_table[iek_count + 1] = {
#define X(kind, record) record_size<record>(),
#include "cfe/il/il_entry_kinds.def"
#undef X
    9999,
};

il_kind_list il_kind_lists[iek_count];

int in_primary_tu = 1;
int mark_new_entries_lowered;
size_t file_prefix_size = 2 * sizeof(il_flags_word);
size_t local_prefix_size = sizeof(il_flags_word);
il_entity_header entity_header_template;
uint8_t default_calling_convention = 3;

namespace {

// The flags word also records the region an entry lives in, so that a
// record made beside a local entry can go to the same region.
struct local_flags_word {
  uint8_t flags;
  uint8_t unused[3];
  int32_t region;
};
static_assert(sizeof(local_flags_word) == sizeof(il_flags_word));

int32_t& entry_region(const void* entry) {
  return reinterpret_cast<local_flags_word*>(const_cast<char*>(static_cast<const char*>(entry)) -
                                             sizeof(il_flags_word))
      ->region;
}

uint8_t new_entry_flags(bool file_scope) {
  uint8_t f = 0;
  if (file_scope) f |= ilf_in_file_scope_region;
  if (!in_primary_tu) f |= ilf_secondary_tu_entry;
  if (mark_new_entries_lowered & 1) f |= ilf_lowered;
  return f;
}

// Allocation with the file-scope prefix in a given region.
void* alloc_with_file_prefix(size_t size, int region) {
  char* p = static_cast<char*>(alloc_in_region(size + file_prefix_size, region));
  char* entry = p + file_prefix_size;
  // Memory is zeroed: corresponding_entry and next_of_kind start null.
  il_entry_flags(entry) = new_entry_flags(true);
  entry_region(entry) = region;
  return entry;
}

void* alloc_with_local_prefix(size_t size, int region) {
  char* p = static_cast<char*>(alloc_in_region(size + local_prefix_size, region));
  char* entry = p + local_prefix_size;
  il_entry_flags(entry) = new_entry_flags(false);
  entry_region(entry) = region;
  return entry;
}

void set_primary(int value) {
  in_primary_tu = value;
  set_il_prefix_size();
}

}  // namespace

int il_entry_region(const void* entry) { return entry_region(entry); }
void set_il_entry_region(void* entry, int region) { entry_region(entry) = region; }

void set_il_prefix_size() {
  // Primary: next_of_kind and flags; secondary: plus corresponding_entry.
  file_prefix_size = (in_primary_tu ? 2 : 3) * sizeof(il_flags_word);
  if (in_primary_tu) local_prefix_size = sizeof(il_flags_word);
}

void* alloc_il_entry(size_t size) {
  return alloc_with_file_prefix(size, file_scope_region);
}

void* alloc_shared_il_entry(size_t size) {
  int saved = in_primary_tu;
  if (!saved) set_primary(1);
  void* entry = alloc_with_file_prefix(size, 1);
  if (!saved) set_primary(0);
  return entry;
}

void* alloc_il_entry_in_tu(size_t size, translation_unit* unit) {
  int saved = in_primary_tu;
  if (saved) set_primary(0);
  void* entry = alloc_with_file_prefix(size, unit->file_scope_region);
  if (saved) set_primary(1);
  return entry;
}

void* alloc_local_il_entry(size_t size) {
  if (current_region == file_scope_region) return alloc_il_entry(size);
  return alloc_with_local_prefix(size, current_region);
}

bool release_last_il_entry(void* entry, size_t size) {
  const uint8_t f = il_entry_flags(entry);
  if (!in_primary_tu || (f & ilf_secondary_tu_entry)) return false;
  const size_t prefix = (f & ilf_in_file_scope_region) ? file_prefix_size : local_prefix_size;
  return release_last_allocation(static_cast<char*>(entry) - prefix, size + prefix, entry_region(entry));
}

void* alloc_il_entry_like(const void* existing, size_t size) {
  if (!existing) return alloc_il_entry(size);
  uint8_t f = il_entry_flags(existing);
  if (!(f & ilf_in_file_scope_region)) {
    // Beside a local entry: in that entry's region, which may outlive the
    // current one (a record in the current region could be freed first and
    // leave the entry with a dangling link).
    int region = entry_region(existing);
    if (region == file_scope_region) return alloc_il_entry(size);
    return alloc_with_local_prefix(size, region);
  }
  if (!(f & ilf_secondary_tu_entry)) return alloc_shared_il_entry(size);
  return alloc_il_entry_in_tu(size, tu_of_entry(existing));
}

translation_unit* tu_of_entry(const void* entry) {
  // Without a unit index on the symbol: the primary unit for an entry made
  // while it was current, else the current unit when it is a secondary
  // one, else the unit after the primary one.
  if (!il_is_secondary_tu_entry(entry)) return primary_tu;
  if (current_tu && current_tu != primary_tu) return current_tu;
  return primary_tu ? primary_tu->next : nullptr;
}

char* copy_string_to_il(const char* text, bool in_il) {
  return copy_counted_string_to_il(std::strlen(text), in_il, text);
}

char* copy_counted_string_to_il(size_t length, bool in_il, const char* source) {
  char* p = static_cast<char*>(in_il ? alloc_il_entry(length + 1)
                                     : alloc_in_region(length + 1, 0));
  std::memcpy(p, source, length);
  p[length] = '\0';
  return p;
}

il_entity_header* entity_header_of(il_entry_kind kind, void* entry) {
  switch (kind) {
    case iek_constant:
    case iek_type:
    case iek_variable:
    case iek_field:
    case iek_routine:
    case iek_label:
    case iek_namespace:
    case iek_asm_entry:
    case iek_template:
    case iek_macro:
    case iek_template_param:
      // Each of these records starts with its entity header.
      return static_cast<il_entity_header*>(entry);
    default:
      return nullptr;
  }
}

il_kind_list* il_kind_lists_of(translation_unit* unit) {
  if (!unit || unit == current_tu || !unit->slots[TU_SLOT_IL_KIND_LISTS]) return il_kind_lists;
  return static_cast<il_kind_list*>(unit->slots[TU_SLOT_IL_KIND_LISTS]);
}

void* append_to_kind_list(translation_unit* unit, void* entry, il_entry_kind kind) {
  il_kind_list& list = il_kind_lists_of(unit)[kind];
  void* previous = list.tail;
  if (previous == entry) return previous;
  if (!list.head)
    list.head = entry;
  else
    il_next_of_kind(previous) = entry;
  list.tail = entry;
  return previous;
}

namespace {

// Named entities, class members and namespace-scope entities are reached
// through their scopes; everything else needs the per-kind list.
bool common_rule_lists(const il_entity_header* h) {
  if (h->name || entity_is_class_member(h)) return false;
  if (h->parent_scope && h->parent_scope->kind == sck_namespace) return false;
  return true;
}

bool should_list(il_entry_kind kind, void* entry) {
  switch (kind) {
    case iek_constant: {
      auto* c = static_cast<il_constant*>(entry);
      if (c->kind == ck_template_param) return true;
      if (c->kind == ck_integer && !(c->flags3 & cf3_is_enumerator)) return true;
      return common_rule_lists(&c->header);
    }
    case iek_type: {
      auto* t = static_cast<il_type*>(entry);
      switch (t->kind) {
        case tk_class:
        case tk_struct:
        case tk_union:
          return false;
        case tk_integer:
          if (t->integer.enum_flags & ief_is_enum) return false;
          break;
        case tk_template_param:
          return true;
        case tk_routine:
          if (t->routine.routine_supplement &&
              t->routine.routine_supplement->associated_routine)
            return false;
          break;
        default:
          break;
      }
      return common_rule_lists(&t->header);
    }
    case iek_complex_value:
    case iek_template_arg:
    case iek_entity_qualifier:
    case iek_attribute:
      return true;
    case iek_base_class: {
      auto* b = static_cast<il_base_class*>(entry);
      return b->base && (b->base->class_part.class_flags[ccf_dependent] & 0x80);
    }
    default:
      return false;
  }
}

}  // namespace

void list_file_scope_entry(il_entry_kind kind, void* entry, translation_unit* unit) {
  if (il_next_of_kind(entry)) return;
  if (should_list(kind, entry)) append_to_kind_list(unit, entry, kind);
}

void init_il_entry_module(bool cplusplus) {
  std::memset(&entity_header_template, 0, sizeof entity_header_template);
  entity_header_template.position = null_source_position;
  entity_header_template.flags1 = ehf1_referenced;
  default_calling_convention = cplusplus ? 2 : 3;
  in_primary_tu = 1;
  set_il_prefix_size();
  register_tu_variable(sizeof file_prefix_size, &file_prefix_size, TU_SLOT_NONE);
  register_tu_variable(sizeof template_arg_free_list, &template_arg_free_list, TU_SLOT_NONE);
  register_tu_variable(sizeof in_primary_tu, &in_primary_tu, TU_SLOT_NONE);
  register_tu_variable(sizeof mark_new_entries_lowered, &mark_new_entries_lowered, TU_SLOT_NONE);
  register_tu_variable(sizeof il_kind_lists, il_kind_lists, TU_SLOT_IL_KIND_LISTS);
  register_shared_type_state();
  register_il_roots();
}

void init_il_for_unit() {
  std::memset(il_kind_lists, 0, sizeof il_kind_lists);
  template_arg_free_list = nullptr;
  mark_new_entries_lowered = 0;
  reset_il_roots();
  // The first unit of the run is the primary one; later units carry the
  // correspondence word in their file-scope prefixes.
  in_primary_tu = !current_tu || current_tu == primary_tu ? 1 : 0;
  set_il_prefix_size();
  // Each unit makes its own basic types, under the settings now in force.
  load_type_modes();
  clear_basic_type_caches();
}
