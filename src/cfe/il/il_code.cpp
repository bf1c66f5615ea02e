/*
 * Builds and resets the IL records declared in il_code.h, drawing their storage from the IL
 * allocators. Expressions, statements, scopes and dynamic initializations are made in two layers:
 * a make function allocates, then calls a set or init function that can also be run on an existing
 * record to give it another kind. Choosing a kind resets the kind-specific part and may allocate a
 * supplement, so details have to be filled in after the kind is set. Object lifetimes differ in
 * that a free list is tried before the allocator.
 */
#include "cfe/il/il_code.h"

#include <cstring>

#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/driver/mem_manage.h"

// Indexed by expr_node_kind. The names come from the same .def list as the enumerators, so the two
// stay in step, and the extra last entry lets enk_last itself be printed.
const char* const expr_node_kind_names[enk_last + 1] = {
#define X(name) #name,
#include "cfe/il/expr_node_kinds.def"
#undef X
    "enk_last",
};
const char* const statement_kind_names[stmk_last + 1] = {
#define X(name) #name,
#include "cfe/il/statement_kinds.def"
#undef X
    "stmk_last",
};
// Unlike the two tables above, this one has no entry for sck_last, so sck_last is not a valid
// index.
const char* const scope_kind_names[sck_last] = {
#define X(name) #name,
#include "cfe/il/scope_kinds.def"
#undef X
};

// Holds the address of a list head rather than the head itself. It may be null, in which case
// make_object_lifetime allocates a fresh record.
il_object_lifetime** function_level_lifetime_free_list;
il_object_lifetime* file_level_lifetime_free_list;

namespace {

// Hands back raw storage cast to T without running a constructor, so T has to be a plain record;
// fields that a maker does not set keep what the allocator left in them.
template <typename T>
T* alloc_local() {
  return static_cast<T*>(alloc_local_il_entry(sizeof(T)));
}
template <typename T>
T* alloc_shared() {
  return static_cast<T*>(alloc_shared_il_entry(sizeof(T)));
}

}  // namespace

// --- Expressions ------------------------------------------------------------------

il_expr_node* make_expr_node(expr_node_kind enk) {
  auto* n = alloc_local<il_expr_node>();
  // init_expr_node leaves kind and the union alone, so the kind part has to follow before the node
  // is usable.
  init_expr_node(n);
  set_expr_kind_part(n, enk);
  return n;
}

void init_expr_node(il_expr_node* n) {
  n->type = nullptr;
  n->second_type = nullptr;
  n->next = nullptr;
  // The masks here clear the low bits and keep the rest, so a node that is set up again holds on
  // to its other flags.
  n->expr_flags &= ~0x07u;
  n->flag_word &= ~0x03u;
  n->bytes6[0] &= ~0x1Fu;
  n->qualifier = nullptr;
  n->copied_word = 0;
}

void set_expr_kind_part(il_expr_node* n, expr_node_kind enk) {
  n->kind = enk;
  // Cleared before the switch because several cases then store a supplement or a starting code in
  // the union; clearing afterwards would wipe them out.
  std::memset(n->kind_words, 0, sizeof n->kind_words);
  switch (enk) {
    case enk_operation:
      n->operation.op = operator_kind_unfilled;
      n->operation.operand_class = tk_unknown;
      break;
    case enk_new_delete:
      n->new_delete = alloc_local<il_new_delete_supplement>();
      n->new_delete->flags = 0x01;
      break;
    case enk_gcnew:
      n->gcnew = alloc_local<il_gcnew_supplement>();
      break;
    case enk_throw:
      n->throw_supp = alloc_local<il_throw_supplement>();
      break;
    case enk_condition:
      n->condition = alloc_local<il_condition_supplement>();
      break;
    case enk_lambda:
      n->lambda.supplement = alloc_local<il_lambda_supplement>();
      break;
    case enk_runtime_sizeof:
    case enk_alignof:
    case enk_sizeof_pack:
      // A nonzero operand_kind reads as a type operand, so a caller that stores an expression must
      // also set this to 0. expressions_equivalent picks the cast for the operand by it.
      n->size_query.operand_kind = 1;
      break;
    case enk_builtin_operation:
      n->builtin.code = 50;
      break;
    default:
      break;
  }
}

il_expr_node* make_lowered_eh_node(uint8_t sub_kind) {
  il_expr_node* n = make_expr_node(enk_lowered_eh_construct);
  n->type = get_void_type();
  set_lowered_eh_sub_kind(n, sub_kind);
  return n;
}

void set_lowered_eh_sub_kind(il_expr_node* n, uint8_t sub_kind) {
  n->eh_sub_kind = sub_kind;
  // Both operands are dropped on a change of sub-kind, so a node moved from 4 to another value
  // does not keep the prologue supplement in operand 0.
  n->lowered_eh.operands[0] = n->lowered_eh.operands[1] = nullptr;
  if (sub_kind == 4) n->lowered_eh.operands[0] = alloc_local<il_eh_prologue_supplement>();
}

// --- Statements ----------------------------------------------------------------------

il_statement* make_statement(statement_kind stmk) {
  auto* s = alloc_local<il_statement>();
  s->statement_flags &= ~0x1Fu;
  set_statement_kind_part(stmk, s);
  return s;
}

void set_statement_kind_part(statement_kind stmk, il_statement* s) {
  s->kind = stmk;
  // Word 0 is left untouched for stmk_expr and stmk_empty. Word 1 is cleared below for the kinds
  // that start with an empty second word, while block, for, range-for, for-each and switch
  // statements overwrite it with their supplement.
  if (stmk != stmk_expr && stmk != stmk_empty) s->kind_words[0] = 0;
  switch (stmk) {
    case stmk_if:
    case stmk_goto:
    case stmk_label:
    case stmk_switch_case:
      s->kind_words[1] = 0;
      break;
    case stmk_block: {
      auto* b = alloc_local<il_block>();
      b->flags = 0x01;
      s->block_part.block = b;
      break;
    }
    case stmk_for:
      s->loop_part.supplement = alloc_local<il_for_loop>();
      break;
    case stmk_range_based_for:
      s->loop_part.supplement = alloc_local<il_range_based_for_supplement>();
      break;
    case stmk_for_each:
      s->loop_part.supplement = alloc_local<il_for_each_supplement>();
      break;
    case stmk_switch:
      s->loop_part.supplement = alloc_local<il_switch_supplement>();
      break;
    case stmk_try_block:
      s->try_supp = alloc_local<il_try_supplement>();
      break;
    case stmk_microsoft_try:
      s->ms_try = alloc_local<il_microsoft_try_supplement>();
      break;
    default:
      break;
  }
  if (stmk == stmk_switch_case) {
    auto* e = alloc_local<il_switch_case_entry>();
    // Statement and entry point at each other, so code that holds one can reach the other.
    e->statement = s;
    s->case_part.statement = s;
    s->case_part.entry = e;
  }
}

il_handler* make_handler() { return alloc_local<il_handler>(); }

// --- Scopes ----------------------------------------------------------------------------

il_constant* enumerator_list(const il_type* t) {
  // A null type and an enumeration with no link yet both give an empty list.
  if (!t || !t->integer.enum_link) return nullptr;
  if (t->integer.enum_flags & ief_scoped_enum) return static_cast<const il_scope*>(t->integer.enum_link)->constants;
  return static_cast<il_constant*>(t->integer.enum_link);
}

il_scope* make_scope(scope_kind sck, int32_t number, void* entity) {
  auto* sc = alloc_local<il_scope>();
  sc->number = number;
  sc->depth = -1;
  set_scope_kind(sc, sck, entity);
  return sc;
}

void set_scope_kind(il_scope* sc, scope_kind sck, void* entity) {
  // The pushing code passes the routine, class, namespace, enumeration,
  // routine type, handler or statement the scope belongs to, or null.
  sc->kind = sck;
  sc->associated_entity = entity;
}

il_object_lifetime* make_object_lifetime(object_lifetime_kind olk) {
  // File-scope lifetimes are recycled apart from function-level ones, which keeps a record from a
  // function's region out of file-scope IL.
  il_object_lifetime** free_list = current_region == file_scope_region
                                       ? &file_level_lifetime_free_list
                                       : function_level_lifetime_free_list;
  il_object_lifetime* l = free_list ? *free_list : nullptr;
  if (l) {
    *free_list = l->next_sibling;
    // The head has already moved on through next_sibling, so that link can be wiped here with the
    // record's old contents; done the other way round, the rest of the list would be lost.
    std::memset(l, 0, sizeof *l);
  } else {
    l = alloc_local<il_object_lifetime>();
  }
  l->lifetime_kind = olk;
  return l;
}

// --- Dynamic initializations ------------------------------------------------------------

il_dynamic_init* make_dynamic_init(dynamic_init_kind dik) {
  auto* d = alloc_local<il_dynamic_init>();
  init_dynamic_init(d, dik);
  return d;
}

void init_dynamic_init(il_dynamic_init* d, dynamic_init_kind dik) {
  // Bit 0x40 outlives a re-initialization while the other init_flags bits are cleared: 0x43 in
  // byte 2 becomes 0x40.
  uint8_t keep = d->init_flags[2] & 0x40;
  d->init_flags[0] = d->init_flags[1] = 0;
  d->init_flags[2] = keep;
  d->flags_b &= ~0x03u;
  set_dynamic_init_kind(d, dik);
}

void set_dynamic_init_kind(il_dynamic_init* d, dynamic_init_kind dik) {
  d->init_kind = dik;
  // value changes its meaning with init_kind, so the old pointer is dropped to keep it from being
  // read as another type of record.
  d->value = nullptr;
  d->ctor_args = nullptr;
  d->ctor_flags &= ~0x0Fu;
}

// Stores the expression without touching init_kind, so the caller picks an expression kind first;
// set_dynamic_init_kind run afterwards would null the value again. A null expression is accepted
// and clears bit 0x02.
void set_dynamic_init_expr(il_dynamic_init* d, il_expr_node* e) {
  d->value = e;
  // Bit 6 of the expression's operation-flags byte travels with it.
  bool bit6 = e && e->kind == enk_operation && (e->operation.operation_flags & 0x40);
  // Clearing the bit before setting it keeps a replaced expression from leaving its mark: 0x42
  // becomes 0x40 when the new expression lacks bit 6.
  d->init_flags[2] = static_cast<uint8_t>((d->init_flags[2] & ~0x02) | (bit6 ? 0x02 : 0));
}

il_local_static_variable_init* alloc_local_static_variable_init() {
  return alloc_local<il_local_static_variable_init>();
}

// --- Source files, pragmas, attributes --------------------------------------------------

il_source_file* make_source_file_entry() {
  auto* f = alloc_shared<il_source_file>();
  f->last_seq = -1;
  return f;
}

il_pragma* make_pragma_entry(const void* entry, uint8_t pragma_kind) {
  // An existing entry steers the allocation through alloc_il_entry_like; without one the local
  // allocator is used.
  auto* p = static_cast<il_pragma*>(entry ? alloc_il_entry_like(entry, sizeof(il_pragma))
                                          : alloc_local_il_entry(sizeof(il_pragma)));
  p->pragma_kind = pragma_kind;
  p->position = null_source_position;
  return p;
}

il_attribute* make_attribute() {
  auto* a = alloc_local<il_attribute>();
  a->position = null_source_position;
  return a;
}
il_attribute_arg* make_attribute_arg() {
  auto* a = alloc_local<il_attribute_arg>();
  a->position = null_source_position;
  return a;
}
il_attribute_position* make_attribute_position() {
  auto* a = alloc_local<il_attribute_position>();
  a->position = null_source_position;
  return a;
}
il_ms_attribute* make_ms_attribute(uint8_t kind) {
  auto* a = alloc_local<il_ms_attribute>();
  a->position = null_source_position;
  a->ms_attr_kind = kind;
  return a;
}
il_ms_attribute_arg* make_ms_attribute_arg(uint8_t kind) {
  auto* a = alloc_local<il_ms_attribute_arg>();
  a->kind = kind;
  return a;
}
il_ms_attribute_field_arg* make_ms_attribute_field_arg() {
  return alloc_local<il_ms_attribute_field_arg>();
}

// --- Small records ------------------------------------------------------------------------

il_scope_orphaned_list_header* make_scope_list_header(il_routine* owner, int32_t number) {
  auto* h = alloc_local<il_scope_orphaned_list_header>();
  h->owner = owner;
  h->scope_number = number;
  return h;
}
il_position_list_node* make_position_list_node() {
  auto* n = alloc_local<il_position_list_node>();
  n->position = null_source_position;
  return n;
}
line_map_entry* make_line_map_entry() {
  auto* e = alloc_shared<line_map_entry>();
  e->last_seq = UINT32_MAX;
  return e;
}
il_vla_dimension* make_vla_dimension_record() {
  auto* v = alloc_local<il_vla_dimension>();
  v->position = null_source_position;
  return v;
}
il_scope_entity_expr* make_scope_entity_expr_record() {
  return alloc_local<il_scope_entity_expr>();
}
il_orphaned_entity* make_orphaned_entity_record() { return alloc_local<il_orphaned_entity>(); }
il_local_decl_record* make_local_decl_record() {
  auto* r = alloc_local<il_local_decl_record>();
  r->position = null_source_position;
  return r;
}
void* make_triple_entry() { return alloc_local_il_entry(3 * sizeof(void*)); }
// The size is counted in pointer-sized words, so 5 asks for 40 bytes on a 64-bit host. words must
// not be negative, since the multiplication converts it to an unsigned size and -1 would become a
// huge request.
void* make_zeroed_record(int words) { return alloc_local_il_entry(words * sizeof(void*)); }
