/*
 * Keeps the numbers in two places. A map from an entity's IL pointer to its number answers
 * queries, while a small hash table hung on the function's scope entry holds the entities met so
 * far under each name and supplies the next number. Assigning writes to both and removing takes
 * the entity out of both. Outside functions a counter in the scope entry stands in for the table.
 * The map is not tied to a scope, so it keeps its numbers after a function closes, until the
 * reset.
 */
#include "cfe/names/local_entities.h"

#include <unordered_map>

#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"

namespace {

constexpr int bucket_count = 16;

struct local_entity_node {
  local_entity_node* next;  // newest first
  fe_symbol* symbol;
  int number;
};

std::unordered_map<const void*, int> numbers;

bool numbered_kind(const fe_symbol* s) {
  return s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum ||
         s->kind == sk_routine || s->kind == sk_member_function;
}

// The kind test leaves out class scopes opened within a function: a member of a local class is
// counted by that class's own entry.
bool inside_function(int index) {
  if (function_scope_depth < 0 || index < function_scope_depth) return false;
  scope_kind k = scope_stack[index].kind;
  return k == sck_block || k == sck_condition || k == sck_function;
}

uint32_t name_hash(const identifier_entry* id) {
  uint32_t h = 0;
  for (const char* p = id->name; *p; ++p) h = h * 31 + static_cast<unsigned char>(*p);
  return h % bucket_count;
}

// Parameter types are compared by identity once typerefs are skipped, so lists of unequal length
// differ, and a routine without a type matches nothing.
bool same_parameter_types(const fe_symbol* a, const fe_symbol* b) {
  auto* ra = static_cast<const il_routine*>(a->data);
  auto* rb = static_cast<const il_routine*>(b->data);
  if (!ra || !rb || !ra->type || !rb->type) return false;
  const il_type* ta = skip_typerefs(ra->type);
  const il_type* tb = skip_typerefs(rb->type);
  if (ta->kind != tk_routine || tb->kind != tk_routine) return false;
  const il_param_type* pa = ta->routine.routine_supplement ? ta->routine.routine_supplement->first_param : nullptr;
  const il_param_type* pb = tb->routine.routine_supplement ? tb->routine.routine_supplement->first_param : nullptr;
  for (; pa && pb; pa = pa->next, pb = pb->next)
    if (skip_typerefs(pa->type) != skip_typerefs(pb->type)) return false;
  return !pa && !pb;
}

local_entity_node** buckets_of(scope_stack_entry& function_entry) {
  if (!function_entry.local_name_buckets)
    function_entry.local_name_buckets =
        static_cast<void**>(alloc_in_region(bucket_count * sizeof(void*), 0));
  return reinterpret_cast<local_entity_node**>(function_entry.local_name_buckets);
}

}  // namespace

void reset_local_entity_numbers() { numbers.clear(); }

int local_entity_number(const void* entity) {
  auto it = numbers.find(entity);
  return it == numbers.end() ? 0 : it->second;
}

fe_symbol* assign_local_entity_number(fe_symbol* s, int index) {
  if (!s || !s->data || !numbered_kind(s) || index < 0 || index > scope_stack_depth) return s;
  int number = 0;
  if (inside_function(index)) {
    local_entity_node** buckets = buckets_of(scope_stack[function_scope_depth]);
    local_entity_node*& bucket = buckets[name_hash(s->identifier)];
    bool routine = s->kind == sk_routine || s->kind == sk_member_function;
    int newest = 0;
    // The first struct A of a function gets 1 and the next one 2. A routine that repeats an
    // earlier one's kind and parameter types takes over that number instead.
    for (local_entity_node* n = bucket; n; n = n->next) {
      if (n->symbol->identifier != s->identifier) continue;
      if (!newest) newest = n->number;
      if (routine && n->symbol->kind == s->kind && same_parameter_types(n->symbol, s)) {
        number = n->number;
        break;
      }
    }
    if (!number) number = newest + 1;
    auto* node = static_cast<local_entity_node*>(alloc_in_region(sizeof(local_entity_node), 0));
    node->symbol = s;
    node->number = number;
    node->next = bucket;
    bucket = node;
  } else if (s->kind != sk_routine && s->kind != sk_member_function) {
    // Counting up before use makes the first number 1, since 0 means no number.
    number = ++scope_stack[index].local_class_counter;
  } else {
    return s;
  }
  numbers[s->data] = number;
  return s;
}

void remove_local_entity_number(fe_symbol* s, int index) {
  if (!s || !s->data || index < 0 || index > scope_stack_depth) return;
  if (inside_function(index)) {
    local_entity_node** buckets = buckets_of(scope_stack[function_scope_depth]);
    // Walking the links rather than the nodes lets the bucket head be unlinked like a later node.
    for (local_entity_node** link = &buckets[name_hash(s->identifier)]; *link; link = &(*link)->next)
      if ((*link)->symbol == s) {
        *link = (*link)->next;
        break;
      }
  } else if (local_entity_number(s->data)) {
    --scope_stack[index].local_class_counter;
  }
  numbers.erase(s->data);
}
