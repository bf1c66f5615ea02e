/*
 * Turns throw expressions and the parameters of catch handlers into ordinary initializations that
 * work through marker nodes, and keeps the cleanup records that other markers carry. Each marker
 * is a lowered EH node whose kind says what it stands for and whose operand slot holds its
 * payload. lower_throw_object and lower_try_handlers consume the initializations the front end
 * attached and null the pointers to them. The queries on handlers rely on that pass: it stores the
 * type information in the handler and notes which parameters are copied by a constructor.
 */
#include "cfe/lower/exception_markers.h"

#include <deque>
#include <unordered_set>

#include "cfe/lower/ctor_dtor_calls.h"

#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/lower_init.h"
#include "cfe/lower/rtti_objects.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/conversions.h"
#include "cfe/types/types.h"

namespace {

// The payload goes into operand 0, whereas cleanup markers keep theirs in operand 1. With a null
// type the node keeps the type make_lowered_eh_node gave it.
il_expr_node* marker(unsigned char kind, void* payload, il_type* type) {
  il_expr_node* n = make_lowered_eh_node(kind);
  n->lowered_eh.operands[0] = payload;
  if (type) n->type = type;
  return n;
}

// Cleanups are handed out by address and point to each other through parent. A deque keeps those
// addresses valid when it grows at the end, which a vector would not.
std::deque<eh_cleanup> cleanups;
// Handlers whose parameter is a copy made by a copy constructor.
std::unordered_set<const il_handler*> copied_handlers;

}  // namespace

eh_cleanup* make_eh_cleanup(eh_cleanup* parent, il_statement* destruction) {
  cleanups.push_back({parent, destruction});
  return &cleanups.back();
}

// A new record is needed only when there is no cleanup but try statements remain to be left:
// (null, 2) makes one with tries_left 2, while (null, 0) answers null and (c, 2) answers c.
eh_cleanup* cleanup_outside_tries(eh_cleanup* cleanup, int tries_left) {
  if (cleanup || tries_left == 0) return cleanup;
  cleanups.push_back({nullptr, nullptr, tries_left});
  return &cleanups.back();
}

il_expr_node* make_cleanup_marker_expression(eh_cleanup* cleanup) {
  il_expr_node* m = make_lowered_eh_node(leck_cleanup_state);
  m->lowered_eh.operands[1] = cleanup;
  return m;
}

il_statement* make_cleanup_marker(eh_cleanup* cleanup) {
  il_statement* s = make_statement(stmk_expr);
  s->expression = make_cleanup_marker_expression(cleanup);
  return s;
}

bool is_cleanup_marker(const il_expr_node* e) {
  return e && e->kind == enk_lowered_eh_construct && e->eh_sub_kind == leck_cleanup_state;
}

// Does not check the node, so ask is_cleanup_marker first. A null answer is a valid state, not a
// failure.
eh_cleanup* cleanup_of_marker(const il_expr_node* e) { return static_cast<eh_cleanup*>(e->lowered_eh.operands[1]); }

// Callers keep their pointer to s: either the marker is appended inside it, or s itself becomes
// the block around its former content. A block with a scope is wrapped, not extended, so that the
// marker stands outside that scope.
void add_cleanup_marker_after(il_statement* s, eh_cleanup* cleanup) {
  il_statement* marker = make_cleanup_marker(cleanup);
  if (s->kind == stmk_block && !(s->block_part.block && s->block_part.block->scope)) {
    if (il_statement* last = last_of(s->block_part.first)) last->next = marker;
    else s->block_part.first = marker;
    return;
  }
  // The statement moves into a block of its own, followed by the marker.
  il_statement* moved = make_statement(stmk_empty);
  // The old successor is kept aside because the copy's link now leads to the marker; putting it
  // back on s leaves the surrounding list intact.
  il_statement* next = s->next;
  *moved = *s;
  moved->next = marker;
  replace_statement(s, moved);
  s->next = next;
}

bool exceptions_enabled() { return fe_settings.sw[opt_exceptions] != 0; }

namespace {

// Walks the class, its direct bases and its members recursively, an array counting as its
// innermost element type. A type that is no class, or a class without a destructor routine,
// answers false, and so does nesting deeper than 1000, which bounds the recursion.
bool class_destruction_may_throw(const il_type* type, int depth) {
  const il_type* cls = skip_typerefs(array_innermost_element_type(const_cast<il_type*>(type)));
  if (!cls || !is_class_type(cls) || depth > 1000) return false;
  fe_symbol* dtor = class_destructor(cls);
  il_routine* d = dtor ? symbol_routine(dtor) : nullptr;
  if (!d) return false;
  const il_type* t = skip_typerefs(d->type);
  // A written specification settles the answer for this class; its bases and members are then not
  // looked at.
  if (t && t->kind == tk_routine && t->routine.routine_supplement->exception_specification)
    return !routine_type_is_nothrow(t);
  const il_class_type_supplement* supplement = cls->class_part.class_supplement;
  // The direct bases: an indirect one is asked through them.
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && class_destruction_may_throw(b->base, depth + 1)) return true;
  // A reference member is skipped since destroying it does not destroy the object it refers to.
  for (il_field* f = cls->class_part.first_field; f; f = f->next)
    if (!is_reference_type(skip_typerefs(f->type)) && class_destruction_may_throw(f->type, depth + 1)) return true;
  return false;
}

}  // namespace

// The routine's own specification decides first; only without one is its class searched. A null
// destructor, or a unit without exceptions, answers false.
bool destructor_may_throw(const il_routine* destructor) {
  if (!exceptions_enabled() || !destructor) return false;
  const il_type* t = skip_typerefs(destructor->type);
  if (t && t->kind == tk_routine && t->routine.routine_supplement && t->routine.routine_supplement->exception_specification)
    return !routine_type_is_nothrow(t);
  return class_destruction_may_throw(member_function_class(destructor), 0);
}

void lower_throw_object(il_expr_node* e) {
  il_throw_supplement* s = e->throw_supp;
  if (!s || !s->dynamic_init) return;
  il_type* type = skip_typerefs(s->type);
  // The complete-object destructor destroys the exception object.
  if (s->routine) s->routine = get_ctor_dtor_variant(s->routine, cdv_complete);
  // Called for its effect: the type information object gets made here, and thrown_type_info asks
  // for it again later.
  type_info_object(type);
  // p = (T *)<thrown object>, then the initialization of *p.
  il_type* pointer = make_pointer_type(type);
  il_variable* p = make_temporary(pointer);
  il_expr_node* address = marker(leck_thrown_object, nullptr, lowered_void_pointer_type());
  il_expr_node* set = make_assignment_statement(make_variable_lvalue_node(p), cast_to(address, pointer))->expression;
  // The setting holds only while this initialization is lowered; the previous value is put back
  // afterwards.
  const bool allowed = allow_aggregate_element_cleanups_in_expression(true);
  il_expr_node* init = statements_as_expression(lower_initialization(s->dynamic_init, target_through_pointer(p), cdv_complete),
                                                "initializations of exception objects that are not expressions");
  allow_aggregate_element_cleanups_in_expression(allowed);
  // The comma runs the assignment of p first, as the initialization writes through p. Clearing
  // dynamic_init below makes a second call return at once.
  s->expression = init ? make_comma_node(set, init) : set;
  s->dynamic_init = nullptr;
}

void lower_try_handlers(il_statement* s) {
  il_try_supplement* t = s->try_supp;
  if (!t) return;
  for (il_handler* h = t->handlers; h; h = h->next) {
    il_variable* v = h->caught_object;
    if (!v) continue;
    il_type* type = skip_typerefs(v->type);
    // Both catch (E) and catch (E&) record the type information of E. It is stored before the test
    // below, so a handler whose parameter is not initialized still has its type to match.
    il_type* object = is_reference_type(type) ? skip_typerefs(pointed_to_type(type)) : type;
    h->word = reinterpret_cast<uintptr_t>(type_info_object(object));
    if (!handler_parameter_initialized(h)) continue;
    // The parameter is initialized from the caught object: a copy, or a
    // reference bound to it.
    il_expr_node* caught = marker(leck_caught_object, h, lowered_void_pointer_type());
    il_expr_node* lvalue = make_indirection_node(cast_to(caught, make_pointer_type(object)));
    il_dynamic_init* d = h->dynamic_init;
    const bool copied = d && d->init_kind == dik_constructor;
    if (copied) {
      // The copy is made before the catch begins.
      d->ctor_args = make_reference_node(lvalue);
      copied_handlers.insert(h);
    } else if (is_class_type(object) && !is_reference_type(type) && !d) {
      continue;  // the copy could not be made (reported)
    } else {
      // The destructor of the replaced initialization is carried over to the new one, so it is not
      // lost with it.
      il_routine* destructor = d ? d->routine : nullptr;
      d = make_dynamic_init(dik_expression);
      d->variable = v;
      d->routine = destructor;
      d->value = is_reference_type(type) ? make_reference_node(lvalue) : lvalue;
    }
    h->dynamic_init = nullptr;  // now the statement's
    il_statement* init = make_statement(stmk_init);
    init->init = d;
    init->position = s->position;
    il_statement* block = h->body;
    if (block && block->kind == stmk_block) {
      il_statement* first = init;
      if (copied) {
        il_statement* entry = make_statement(stmk_expr);
        entry->expression = marker(leck_handler_entry, h, nullptr);
        init->next = entry;
        first = entry;
      }
      // The new statements go before the old body: init, entry marker, body for a constructor
      // copy, otherwise init, body. Here first is the last of the new ones.
      first->next = block->block_part.first;
      block->block_part.first = init;
    }
  }
}

il_variable* thrown_type_info(const il_expr_node* e) {
  return e->throw_supp ? type_info_object(skip_typerefs(e->throw_supp->type)) : nullptr;
}

// Reads back the pointer that lower_try_handlers stored as an integer, so it is meaningful only
// after that pass.
il_variable* handler_type_info(const il_handler* h) { return reinterpret_cast<il_variable*>(h->word); }

il_statement* make_handler_end_statement(il_handler* h) {
  il_statement* s = make_statement(stmk_expr);
  s->expression = marker(leck_handler_end, h, nullptr);
  return s;
}

// A non-null answer may still list no type, so callers must cope with an empty list.
const il_exception_specification* listed_exception_types(const il_routine* r) {
  const il_type* t = r ? skip_typerefs(r->type) : nullptr;
  if (!t || t->kind != tk_routine || !t->routine.routine_supplement) return nullptr;
  const il_exception_specification* e = t->routine.routine_supplement->exception_specification;
  // "throw()" lists no type: what leaves reaches the unexpected handler
  // too (noexcept ends the program at once).
  if (!e || (e->flags & (0x01 | 0x02 | 0x04 | 0x10))) return nullptr;
  return e;
}

il_variable* allowed_type_info(const il_exception_specification_type* allowed) {
  il_type* type = skip_typerefs(allowed->type);
  // Typerefs are skipped on both sides of the reference, since either the reference or the type it
  // refers to may be named through one.
  if (is_reference_type(type)) type = skip_typerefs(pointed_to_type(type));
  return type_info_object(type);
}

void lower_exception_specification(il_routine* r) {
  if (!exceptions_enabled()) return;
  if (const il_exception_specification* e = listed_exception_types(r))
    for (auto* t = static_cast<const il_exception_specification_type*>(e->operand); t; t = t->next)
      allowed_type_info(t);
}

// Answers from the set because lower_try_handlers has by then cleared the handler's dynamic_init;
// before that pass the answer is false.
bool handler_copies_exception(const il_handler* h) { return copied_handlers.count(h) != 0; }

// For a class E, catch (E e), catch (E&) and catch (int) answer true, catch (E) and catch (...)
// false.
bool handler_parameter_initialized(const il_handler* h) {
  const il_variable* v = h ? h->caught_object : nullptr;
  if (!v) return false;
  if (v->header.name) return true;
  il_type* type = skip_typerefs(v->type);
  return is_reference_type(type) || !is_class_type(type);
}
