// End-of-unit marking of the file scope's types, and the module state of
// the class code.
#include "cfe/class/file_scope_types.h"

#include <unordered_set>

#include "cfe/class/decl_records.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/il/needed_marking.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"

namespace {

// The types counted for this unit.
std::unordered_set<const il_type*> counted_types;

bool is_needed(const il_entity_header& h) { return (h.flags1 & ehf1_needed) != 0; }
// The needed bit wins: a type that has a correspondence but is marked needed here is handled like
// the unit's own.
bool from_other_unit(const il_type* t) { return t->header.correspondence != nullptr && !is_needed(t->header); }

bool is_class_kind(const il_type* t) { return t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union; }
il_class_type_supplement* supplement(const il_type* t) { return t->class_part.class_supplement; }
bool has_instance_record(const il_type* t) { return supplement(t) && supplement(t)->template_args; }

bool symbol_referenced(const il_type* t) {
  return t->header.symbol && (t->header.symbol->flags1 & sf1_referenced);
}

// The needed bit is a precondition, not enough by itself: a class with template arguments is still
// refused in instantiation mode 2, while a needed enum passes in every mode.
bool type_needs_keeping(const il_type* t) {
  if (!is_needed(t->header)) return false;
  if (is_enum_type(t)) return true;
  if (!is_class_kind(t)) return false;
  return !has_instance_record(t) || fe_settings.instantiation_mode != 2;  // 2: "used"
}

// The insertion doubles as the visited test, so a type lowers the count at most once however many
// paths lead to it. The count is null in the first pass, where nothing is being counted down.
bool mark_type_counted(const il_type* t, int* count) {
  if (!counted_types.insert(t).second) return false;
  if (count) --*count;
  return true;
}

void mark_class_reach(il_type* cls, int* count);

void mark_class_needed_and_reach(il_type* cls, int* count) {
  mark_class_type_needed(cls);
  mark_class_reach(cls, count);
}

// Recurses through pointers, signatures, arrays and member pointers until it meets an enum or a
// class: for "E* (*)(S)" it visits both E and S. Typerefs are skipped first, and a null type ends
// the walk.
void mark_type_reach(il_type* type, int* count) {
  check_nesting_depth("type");
  il_type* t = skip_typerefs(type);
  if (!t) return;
  switch (t->kind) {
    case tk_integer:
      if (is_enum_type(t) && type_needs_keeping(t)) mark_type_counted(t, count);
      break;
    case tk_pointer:
      mark_type_reach(t->pointer.pointee, count);
      break;
    case tk_routine: {
      mark_type_reach(t->routine.return_type, count);
      for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
        mark_type_reach(p->type, count);
      break;
    }
    case tk_array:
      mark_type_reach(t->array.element_type, count);
      break;
    case tk_class:
    case tk_struct:
    case tk_union:
      // Tested before the flags, so a class already walked, or being walked further up the stack,
      // is not entered again.
      if (counted_types.count(t)) break;
      if (type_needs_keeping(t)) {
        mark_class_needed_and_reach(t, count);
      } else if (supplement(t) && supplement(t)->member_scope) {
        // Walked for what it reaches, without keeping it.
        std::uint8_t saved = t->header.flags1;
        // The bit is set only for the length of the walk. Restoring the saved byte leaves the
        // class unmarked, but it stays in counted_types and is not walked a second time.
        t->header.flags1 |= ehf1_needed;
        mark_class_reach(t, count);
        t->header.flags1 = saved;
      }
      break;
    case tk_ptr_to_member:
      mark_type_reach(t->ptr_to_member.member_class, count);
      mark_type_reach(t->ptr_to_member.member_type, count);
      break;
    default:
      break;
  }
}

// Takes the head of a list and marks every routine linked after it, so it suits a class's member
// list, not a single routine.
void mark_routine_reach(il_routine* r, int* count) {
  for (; r; r = r->next) {
    r->header.flags1 |= ehf1_needed;
    if (r->region != 0) mark_entity_needed(r, iek_routine);
    mark_type_reach(r->type, count);
  }
}

void mark_class_reach(il_type* cls, int* count) {
  check_nesting_depth("class");
  // Must come before the members are walked: in "struct N { N* next; };" the field leads back to
  // N, and only the entry made here ends the recursion.
  if (!mark_type_counted(cls, count)) return;
  for (il_field* f = cls->class_part.first_field; f; f = f->next) mark_type_reach(f->type, count);
  il_class_type_supplement* s = supplement(cls);
  if (!s) return;
  for (il_base_class* b = s->base_classes; b; b = b->next) mark_type_reach(b->base, count);
  mark_routine_reach(s->member_functions, count);
  for (il_variable* v = s->static_data_members; v; v = v->next) {
    v->header.flags1 |= ehf1_needed;
    mark_type_reach(v->type, count);
  }
  for (il_type* n = s->nested_types; n; n = n->next) mark_type_reach(n, count);
}

// Decides whether an unreferenced class is marked at once instead of waiting to be reached. Past
// 100 levels of nesting the answer is false.
bool class_has_kept_members(const il_type* cls, int depth) {
  const il_class_type_supplement* s = supplement(cls);
  if (!s || depth > 100) return false;
  if (s->static_data_members) return true;
  if (s->member_functions && fe_settings.sw[opt_extern_inline]) return true;
  for (const il_type* n = s->nested_types; n; n = n->next)
    if (is_class_kind(n) && class_has_kept_members(n, depth + 1)) return true;
  return false;
}

}  // namespace

// Works in two passes: the first marks types that qualify by themselves, the second walks needed
// variables and routines to find the rest. Without a file scope, or with nothing pending, it stops
// early.
void complete_file_scope_types() {
  il_scope* file = file_scope_il_scope;
  if (!file) return;
  bool pending = false;
  for (il_type* t = file->types; t; t = t->next) {
    if (from_other_unit(t) || !type_needs_keeping(t)) continue;
    if (is_enum_type(t)) {
      if (symbol_referenced(t))
        mark_type_counted(t, nullptr);
      else
        pending = true;
    } else if (is_class_kind(t)) {
      // Only a class that is no template instance can wait; an instance that got past
      // type_needs_keeping is marked straight away.
      if (!has_instance_record(t) && !symbol_referenced(t) && !class_has_kept_members(t, 0))
        pending = true;
      else
        mark_class_needed_and_reach(t, nullptr);
    }
  }
  if (!pending) return;
  // The types still waiting are kept only when something needed reaches
  // them.
  int count = 0;
  // Counted afresh after the first pass, since a class marked there may have reached a type that
  // was set aside earlier.
  for (il_type* t = file->types; t; t = t->next)
    if (!from_other_unit(t) && type_needs_keeping(t) && !counted_types.count(t)) ++count;
  // Stops as soon as nothing waits. With two enums waiting, a needed variable of type pointer to
  // the first takes the count from 2 to 1, and a needed routine returning the second takes it to
  // 0.
  for (il_variable* v = file->variables; v && count > 0; v = v->next)
    if (is_needed(v->header)) mark_type_reach(v->type, &count);
  for (il_routine* r = file->routines; r && count > 0; r = r->next)
    if (is_needed(r->header)) mark_type_reach(r->type, &count);
}

void class_decl_init_once() {}
void class_decl_init_for_tu() {
  // The set holds bare pointers: an entry left from an earlier unit would make a new type at the
  // same address look already counted.
  counted_types.clear();
  init_decl_records_for_tu();
}
void class_decl_reset() { counted_types.clear(); }
