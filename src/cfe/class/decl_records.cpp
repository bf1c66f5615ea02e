// Declaration-information records, parameter records, pending declaration
// diagnostics and the uses of incomplete classes checked at completion.
#include "cfe/class/decl_records.h"

#include <unordered_map>

#include "cfe/decl/decl_modes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/pointer_map.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_types.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/types/types.h"
#include "cfe/types/type_sizes.h"

namespace {

// Holds side records that parsing needs for a while and then gives back. Parameter and
// incomplete-use records come from free lists first and from region 0 when those are empty.
// declare_parameter appends to the list in a decl_info with the help of an index of its end and
// names; diagnostics that cannot be judged yet wait in the same decl_info. Uses of an incomplete
// class wait by class until recheck_incomplete_class_uses looks at them again.
param_record* param_free_list = nullptr;
incomplete_class_use* use_free_list = nullptr;
// Uses waiting per class (the list heads, by class).
struct waiting_class {
  waiting_class* next;
  il_type* cls;
  incomplete_class_use* uses;
};
waiting_class* waiting_classes = nullptr;

// The end and the names of each parameter list being built, so that a long
// list is neither walked to its end nor searched for a duplicate name on
// every parameter. An entry is trusted only while its list still starts,
// ends and counts as when it was last extended; otherwise it is rebuilt
// from the list. The names are a flat set (a heap block per name was most
// of the cost of a parameter) and the indexes are never destroyed (freeing
// them at exit was another).
struct param_list_index {
  param_record* head = nullptr;
  param_record* tail = nullptr;
  int counter = 0;
  pointer_set names;
};
std::unordered_map<const decl_info*, param_list_index>& param_indexes =
    *new std::unordered_map<const decl_info*, param_list_index>;

// Compares the index with the list's start, count and end. Any difference makes it walk the list
// once and collect the names again. An empty list counts as a difference too, so names left by an
// earlier list under the same decl_info are cleared.
param_list_index& current_param_index(const decl_info* info) {
  param_list_index& x = param_indexes[info];
  if (x.head != info->params || x.counter != info->counter || !x.tail || x.tail->next || !info->params) {
    x.head = info->params;
    x.tail = nullptr;
    x.counter = info->counter;
    x.names.clear();
    for (param_record* r = info->params; r; r = r->next) {
      x.tail = r;
      if (r->symbol && r->symbol->identifier) x.names.insert(r->symbol->identifier);
    }
  }
  return x;
}

template <typename T>
T* region0_record() {
  return static_cast<T*>(alloc_in_region(sizeof(T), 0));
}

}  // namespace

void init_decl_info(decl_info* info) {
  // The preserved bits are read before the reset and written back after it, so flags2 must hold a
  // valid value before the first call.
  std::uint8_t keep = info->flags2 & dif2_preserved;
  *info = decl_info{};
  info->position = null_source_position;
  info->param_index = -1;
  info->prototype_scope_depth = -1;
  info->flags2 = keep;
}

param_record* alloc_param_record() {
  // A reused record still holds its old symbol and link, so it is cleared after being taken, just
  // like a new one.
  param_record* r = param_free_list;
  if (r)
    param_free_list = r->next;
  else
    r = region0_record<param_record>();
  *r = param_record{};
  r->kind = 3;
  r->position = r->second_position = null_source_position;
  return r;
}

// The record must already be out of its parameter list, since its next link is overwritten here.
void free_param_record(param_record* record) {
  record->next = param_free_list;
  param_free_list = record;
}

void release_decl_list(param_record* list) {
  while (list) {
    // Read before the record is freed, because freeing redirects its next link to the free list.
    param_record* next = list->next;
    free_param_record(list);
    list = next;
  }
}

// Records without a symbol, such as erroneous parameters, are passed over. A null id matches the
// first symbol that has no identifier.
param_record* find_param_by_name(param_record* list, const identifier_entry* id) {
  for (param_record* r = list; r; r = r->next)
    if (r->symbol && r->symbol->identifier == id) return r;
  return nullptr;
}

// A record is added even when the parameter is in error, so the count and the positions of later
// parameters stay right. Such a record has no symbol and carries prf_error.
param_record* declare_parameter(decl_info* info, name_locator* locator, bool in_pack_expansion, bool prototype_list) {
  param_record* record = alloc_param_record();
  record->position = locator->position;
  bool erroneous = (locator->state_flags & nls_in_error) != 0;
  param_list_index& index = current_param_index(info);
  if (!erroneous && locator->identifier && !in_pack_expansion && index.names.contains(locator->identifier)) {
    // GNU C++ before 4.3 accepts a repeated name, and so does GNU C outside a prototype list. The
    // parameter is then declared like any other.
    bool accepted = (gnu_cpp_mode() && gnu_version() < 40300) || (gnu_c_mode() && !prototype_list);
    if (!accepted) {
      error_at(101, &locator->position);
      *locator = empty_name_locator;
      // The position is put back after the locator is emptied. The caller gets a nameless locator
      // marked as in error.
      locator->position = record->position;
      locator->state_flags |= nls_in_error;
      erroneous = true;
    }
  }
  if (!erroneous) {
    fe_symbol* s = locator->identifier
                       ? declare_symbol(locator->identifier, locator->position, sk_parameter, scope_stack_depth, false)
                       : make_unnamed_symbol(sk_parameter, locator->position);
    s->data = record;
    record->symbol = s;
    if (in_pack_expansion) record->flags |= prf_pack;
  } else {
    record->flags |= prf_error;
  }
  if (index.tail)
    index.tail->next = record;
  else
    info->params = record;
  // The list, its count and the index must change together; if one were missed, the next call
  // would find a mismatch and rebuild the index.
  ++info->counter;
  index.head = info->params;
  index.tail = record;
  index.counter = info->counter;
  if (record->symbol && record->symbol->identifier) index.names.insert(record->symbol->identifier);
  return record;
}

// Appended at the end, so diagnostics are issued in the order they were recorded.
void add_pending_decl_diagnostic(decl_info* info, const source_position* position, int message) {
  auto* d = region0_record<pending_decl_diagnostic>();
  d->position = *position;
  d->message = message;
  pending_decl_diagnostic** link = &info->pending_diagnostics;
  while (*link) link = &(*link)->next;
  *link = d;
}

// What was held back becomes an error if the declaration turned out erroneous. Otherwise it is
// issued only in strict mode, and not when the strict severity is ds_supplement. The list is
// emptied in either case, so a second call issues nothing.
void issue_pending_decl_diagnostics(decl_info* info, bool erroneous_declaration) {
  for (pending_decl_diagnostic* d = info->pending_diagnostics; d; d = d->next) {
    if (erroneous_declaration)
      error_at(d->message, &d->position);
    else if (strict_mode() && strict_severity() != ds_supplement)
      diag_at(strict_severity(), d->message, &d->position);
  }
  info->pending_diagnostics = nullptr;
}

void record_incomplete_class_use(il_type* cls, std::uint8_t use_kind, void* context, const source_position* position) {
  incomplete_class_use* u = use_free_list;
  if (u)
    use_free_list = u->next;
  else
    u = region0_record<incomplete_class_use>();
  *u = incomplete_class_use{};
  u->position = position ? *position : null_source_position;
  u->use_kind = use_kind;
  u->context = context;
  u->waiting_class = cls;
  waiting_class* w = waiting_classes;
  while (w && w->cls != cls) w = w->next;
  if (!w) {
    w = region0_record<waiting_class>();
    w->cls = cls;
    w->next = waiting_classes;
    waiting_classes = w;
  }
  // Put at the front, so the uses of a class are rechecked newest first.
  u->next = w->uses;
  w->uses = u;
}

void recheck_incomplete_class_uses(il_type* cls) {
  waiting_class* w = waiting_classes;
  while (w && w->cls != cls) w = w->next;
  if (!w || !w->uses) return;
  incomplete_class_use* list = w->uses;
  // The list is detached before the loop because uses that must go on waiting are pushed back onto
  // w->uses; otherwise the loop could meet them again.
  w->uses = nullptr;
  source_position saved = error_position;
  while (list) {
    incomplete_class_use* u = list;
    list = list->next;
    bool keep = false;
    // Here the context is an array type whose element was incomplete. Uses of other kinds are
    // simply released.
    if (u->use_kind == 2) {
      auto* array = static_cast<il_type*>(u->context);
      il_type* element = array ? array->array.element_type : nullptr;
      if (element && !is_error_type(element)) {
        if (is_incomplete_type(element)) {
          keep = true;
        } else {
          // Messages raised while the sizes are computed then point at the recorded use; the old
          // position is restored at the end.
          error_position = u->position;
          set_type_size_and_alignment(element);
        std::uint64_t size = element->size;
          std::uint32_t alignment = type_alignment(element);
          // Array elements lie one size apart, so the size must be a multiple of the alignment.
          // Size 12 with alignment 8 leaves 4, and the second element would be misaligned.
          if (size && alignment > 1 && size % alignment) error_at(99, &u->position);
          // Only now can the array's size be computed, as it depends on the element's.
          set_type_size_and_alignment(array);
        }
      }
    }
    if (keep) {
      u->next = w->uses;
      w->uses = u;
    } else {
      u->next = use_free_list;
      use_free_list = u;
    }
  }
  error_position = saved;
}

// Returns s->data only for the symbol kinds listed. A parameter gives null although its data is
// set, because that data is a param_record and not an IL entry. The kind is reported as 0 whenever
// null is returned, and entry_kind may itself be null.
void* symbol_il_entry(const fe_symbol* s, int* entry_kind) {
  int kind = 0;
  void* entry = nullptr;
  if (s) {
    switch (s->kind) {
      case sk_macro: kind = iek_macro; break;
      case sk_constant: kind = iek_constant; break;
      case sk_type:
      case sk_class_or_struct:
      case sk_union:
      case sk_enum: kind = iek_type; break;
      case sk_variable:
      case sk_static_data_member: kind = iek_variable; break;
      case sk_field: kind = iek_field; break;
      case sk_routine:
      case sk_member_function: kind = iek_routine; break;
      case sk_label: kind = iek_label; break;
      case sk_class_template:
      case sk_function_template:
      case sk_variable_template: kind = iek_template; break;
      case sk_namespace: kind = iek_namespace; break;
      default: break;
    }
    if (kind) entry = s->data;
  }
  if (entry_kind) *entry_kind = entry ? kind : 0;
  return entry;
}

void init_decl_records_for_tu() {
  waiting_classes = nullptr;
  use_free_list = nullptr;
  param_free_list = nullptr;
}
