#include "cfe/translate/need_marking.h"

#include <deque>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/exception_markers.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/template/function_templates.h"
#include "cfe/translate/ctor_sections.h"
#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"

namespace {

// Entities marked but not yet walked: the walk is a work list, so long
// chains of references cost no stack.
struct pending {
  // With the body scope of the routine that reached each (where a
  // block-scope static keeps its initializer), or null.
  std::vector<std::pair<il_variable*, il_scope*>> variables;
  // First in, first out: routines are walked in list order, so a callee
  // defined above its caller has its marks when the caller is walked.
  std::deque<il_routine*> routines;
  // The routine names and address constants met as the callee of a call
  // (the call is walked before its operands).
  std::unordered_set<const void*> callees;
  // The cleanups an exception runs (met through their markers) not yet
  // walked, and those met: a cleanup is walked once, however many markers
  // and inner cleanups name it.
  std::vector<eh_cleanup*> cleanups;
  std::unordered_set<const eh_cleanup*> cleanups_met;
};

pending* work = nullptr;

// Whether the routines' exception tables are written (they name the type
// information of what is thrown, caught and allowed through).
bool exception_tables_written() { return tran.language_code == 4 && exceptions_enabled(); }

// The body scope of the routine being walked, or of the one that reached
// the variable whose initializer is walked.
il_scope* walked_body = nullptr;

void mark_variable(il_variable* v) {
  if (!v) return;
  tran_variable_info& info = variable_info(v);
  if (info.marks & tvm_needed) return;
  info.marks |= tvm_needed;
  work->variables.push_back({v, walked_body});
}

void mark_routine(il_routine* r) {
  if (!r || routine_marked(r, trm_visited)) return;
  ::mark_routine(r, trm_visited | trm_needed);
  // Without exception handling no routine throws.
  if (tran.language_code != 4) ::mark_routine(r, trm_cannot_throw);
  work->routines.push_back(r);
  // The object variants of a constructor or destructor are defined
  // together, as one group (as g++ does).
  il_routine* group[4];
  if (r->special_kind == sfk_constructor || r->special_kind == sfk_destructor)
    for (int i = 0, n = ctor_dtor_variant_group(r, group); i < n; ++i) mark_routine(group[i]);
}

// The types an exception specification lets through, checked by its table.
void mark_allowed_type_infos(il_routine* r) {
  if (!exception_tables_written()) return;
  const il_exception_specification* e = listed_exception_types(r);
  for (auto* a = e ? static_cast<const il_exception_specification_type*>(e->operand) : nullptr; a; a = a->next)
    mark_variable(allowed_type_info(a));
}

void mark_address_base(const il_constant* c) {
  if (c->kind != ck_address) return;
  if (c->address.base_kind == abk_routine && !work->callees.count(c))
    ::mark_routine(static_cast<il_routine*>(c->address.base), trm_address_used);
  if (c->address.base_kind == abk_variable) {
    auto* v = static_cast<il_variable*>(c->address.base);
    // Whoever holds the address may write through it.
    variable_info(v).marks |= tvm_address_adjusted;
    mark_variable(v);
  }
  else if (c->address.base_kind == abk_routine) mark_routine(static_cast<il_routine*>(c->address.base));
}

// Operators that write their first operand.
bool writes_operand(uint8_t op) {
  return (op >= eok_post_increment && op <= eok_pre_decrement) || (op >= eok_assign && op <= eok_block_assign) ||
         (op >= eok_va_start && op <= eok_va_start_single_arg);
}

// The variable an lvalue designates (through member selections, casts and
// parentheses), or null.
il_variable* base_variable(il_expr_node* e) {
  for (int guard = 0; e && guard < 100000; ++guard) {
    if (e->kind == enk_variable) return e->variable;
    if (e->kind != enk_operation) return nullptr;
    const uint8_t op = e->operation.op;
    if (op != eok_dot_field && op != eok_cast && op != eok_lvalue_cast && op != eok_parens && op != eok_lvalue)
      return nullptr;
    e = e->operation.operands;
  }
  return nullptr;
}

}  // namespace

namespace {

// Whether e always yields 0 or 1 (r: the routine whose body holds it).
bool boolean_valued(const il_expr_node* e, const il_routine* r) {
  check_nesting_depth("expression");
  for (int guard = 0; guard < 100000; ++guard) {
    if (!e) return true;
    if (e->kind == enk_constant) {
      const il_constant* c = e->constant;
      return c && c->kind == ck_integer && c->integer_value.bits <= 1;
    }
    if (e->kind != enk_operation) return false;
    const uint8_t op = e->operation.op;
    il_expr_node* a = e->operation.operands;
    if ((op >= eok_eq && op <= eok_le) || op == eok_not || op == eok_land || op == eok_lor) return true;
    if (op == eok_question)
      return a && a->next && boolean_valued(a->next, r) && boolean_valued(a->next->next, r);
    if (op == eok_call) {
      const il_routine* callee = called_routine(a);
      return callee && (callee == r || routine_marked(callee, trm_returns_bool));
    }
    if (op == eok_parens || (op == eok_cast && e->type && skip_typerefs(e->type)->kind == tk_integer)) {
      e = a;
      continue;
    }
    return false;
  }
  return false;
}

// The routine whose body the walk is in.
il_routine* walked(traversal_control* t) { return reinterpret_cast<il_routine*>(t->hook_data[0]); }

void on_operation(il_expr_node* e, il_routine* r) {
  const uint8_t op = e->operation.op;
  il_expr_node* first = e->operation.operands;
  if (writes_operand(op)) {
    if (il_variable* v = base_variable(first)) variable_info(v).marks |= tvm_written;
  } else if (op == eok_address_of || op == eok_lvadj) {
    if (il_variable* v = base_variable(first)) variable_info(v).marks |= tvm_address_adjusted;
  } else if (op == eok_call) {
    for (il_expr_node* c = first; c;) {
      if (c->kind == enk_routine) work->callees.insert(c);
      if (c->kind == enk_constant) work->callees.insert(c->constant);
      if (c->kind != enk_operation) break;
      const uint8_t cop = c->operation.op;
      if (cop != eok_cast && cop != eok_parens && cop != eok_address_of && cop != eok_indirect) break;
      c = c->operation.operands;
    }
    if (il_routine* callee = called_routine(first)) {
      ::mark_routine(callee, routine_marked(callee, trm_called_once | trm_called_more) ? trm_called_more
                                                                                       : trm_called_once);
      if (!routine_marked(callee, trm_cannot_throw) && routine_in_nothrow_list(callee))
        ::mark_routine(callee, trm_cannot_throw);
      if (r && !routine_marked(callee, trm_cannot_throw | trm_empty_ctor)) ::mark_routine(r, trm_may_throw);
    } else if (r) {
      // A call through a pointer may reach anything.
      ::mark_routine(r, trm_indirect_calls | trm_may_throw);
    }
  }
}

// "sizeof(int[f()])": the bounds of a type written in the expression are
// evaluated with it (those of a typedef at the typedef's statement).
void traverse_written_type_bounds(il_type* type, traversal_control* t) {
  for (il_type* x = type; x && x->kind == tk_array; x = x->array.element_type)
    if ((x->array.array_flags & af_variable_length) && x->array.bound_expression)
      traverse_expr(x->array.bound_expression, t);
}

void on_expr(il_expr_node* e, traversal_control* t) {
  // What an exception passing runs (a destructor, the deallocation of a
  // new expression's storage) is reached only through its marker.
  if (is_cleanup_marker(e)) {
    for (eh_cleanup* c = cleanup_of_marker(e); c && work->cleanups_met.insert(c).second; c = c->parent)
      work->cleanups.push_back(c);
    return;
  }
  if (e->kind == enk_variable) mark_variable(e->variable);
  else if (e->kind == enk_routine) {
    if (e->routine && !work->callees.count(e)) ::mark_routine(e->routine, trm_address_used);
    mark_routine(e->routine);
  }
  else if (e->kind == enk_operation) on_operation(e, walked(t));
  else if (e->kind == enk_runtime_sizeof && e->size_query.operand_kind)
    traverse_written_type_bounds(static_cast<il_type*>(e->size_query.operand), t);
  else if (e->kind == enk_throw) {
    if (walked(t)) ::mark_routine(walked(t), trm_may_throw);
    if (exception_tables_written() && e->throw_supp) mark_variable(thrown_type_info(e));
    // The destructor of the exception object is passed by address.
    if (e->throw_supp && e->throw_supp->routine) mark_routine(e->throw_supp->routine);
  }
}

void on_statement(il_statement* s, traversal_control* t) {
  il_routine* r = walked(t);
  // The type information a handler matches is named by the exception table.
  if (s->kind == stmk_try_block && s->try_supp && exception_tables_written())
    for (il_handler* h = s->try_supp->handlers; h; h = h->next) mark_variable(handler_type_info(h));
  if (s->kind == stmk_return && r && !boolean_valued(s->expression, r)) t->hook_data[1] = 1;
}

void on_constant(il_constant* c, traversal_control*) { mark_address_base(c); }

traversal_control walker() {
  traversal_control t;
  clear_traversal_control(&t);
  t.expr_pre_hook = on_expr;
  t.statement_pre_hook = on_statement;
  t.constant_pre_hook = on_constant;
  t.visit_constants = true;
  t.plain_number_runs_skipped = true;  // only addresses are marked
  return t;
}

// Only integer results are folded as 0-or-1 values.
bool integer_result(const il_routine* r) {
  const il_type* t = r->type ? skip_typerefs(r->type) : nullptr;
  const il_type* result = t && t->kind == tk_routine ? t->routine.return_type : nullptr;
  result = result ? skip_typerefs(result) : nullptr;
  return result && result->kind == tk_integer;
}

// The bounds in the parameters' types, evaluated on entry: the variable
// dimensions of each type and the outermost bound as written.
void traverse_parameter_bounds(il_scope* body, traversal_control* t) {
  for (il_variable* p = body->parameters; p; p = p->next) {
    for (il_type* x = skip_typerefs(p->type); x;) {
      if (x->kind == tk_pointer) {
        x = skip_typerefs(x->pointer.pointee);
      } else if (x->kind == tk_array) {
        if ((x->array.array_flags & af_variable_length) && x->array.bound_expression)
          traverse_expr(x->array.bound_expression, t);
        x = skip_typerefs(x->array.element_type);
      } else {
        break;
      }
    }
    il_type* written = p->param_type ? skip_typerefs(p->param_type->second_type) : nullptr;
    if (written && written->kind == tk_array && (written->array.array_flags & af_variable_length) &&
        written->array.bound_expression)
      traverse_expr(written->array.bound_expression, t);
  }
}

void drain() {
  traversal_control t = walker();
  while (!work->variables.empty() || !work->routines.empty()) {
    if (!work->variables.empty()) {
      auto [v, body] = work->variables.back();
      work->variables.pop_back();
      walked_body = body;
      t.hook_data[0] = 0;
      if (v->init_kind == 1 && v->init_value) {
        traverse_constant(static_cast<il_constant*>(v->init_value), &t);
      } else if (v->init_kind == 4) {
        // A block-scope static: its initializer is kept in its routine's
        // scope (the addresses in it need their routines and objects).
        void** slot = nullptr;
        const uint8_t kind = get_variable_init_info(body, v, &slot);
        if (slot && *slot && kind == 1) traverse_constant(static_cast<il_constant*>(*slot), &t);
        if (slot && *slot && kind == 2) traverse_dynamic_init(&t, static_cast<il_dynamic_init*>(*slot));
      } else {
        traverse_variable_init(v, &t);
      }
      continue;
    }
    il_routine* r = work->routines.front();
    work->routines.pop_front();
    if (il_scope* body = routine_body_scope(r)) {
      walked_body = body;
      t.hook_data[0] = reinterpret_cast<uintptr_t>(r);
      t.hook_data[1] = 0;
      traverse_parameter_bounds(body, &t);
      mark_allowed_type_infos(r);
      traverse_statement(body->body, &t);
      while (!work->cleanups.empty()) {
        eh_cleanup* c = work->cleanups.back();
        work->cleanups.pop_back();
        if (c->destruction) traverse_statement(c->destruction, &t);
      }
      // Another unit's definition may stand in for an interposable one.
      const bool own_body = !routine_is_interposable(r);
      if (own_body && !t.hook_data[1] && integer_result(r)) ::mark_routine(r, trm_returns_bool);
      if (own_body && !routine_marked(r, trm_may_throw)) ::mark_routine(r, trm_cannot_throw);
      for (il_variable* v = body->variables; v; v = v->next)
        if (v->sclass == sc_static) mark_variable(v);
    }
  }
}

// A C++ inline function, template instance, member of a class template's
// instance or generated member is defined by every unit that uses it: it is
// defined here only when something defined here reaches it (a call, its
// address, a virtual table), unless a directive instantiated it.
bool defined_where_used(const il_routine* r) {
  return tran.language_code == 4 && !(r->routine_flags[6] & rf6_explicitly_instantiated) &&
         routine_defined_in_every_unit(r);
}

// A weak virtual table, table of tables or type information the lowering
// made (its class has no key function here): every unit that needs one
// writes it, so it is written only when something written here names it (a
// constructor, a typeid, an exception table, another such table).
bool weak_table_of_every_unit(const il_variable* v) {
  return tran.language_code == 4 && (v->variable_flags[3] & vf3_made_by_compiler) &&
         (v->variable_flags[7] & vf7_weak);
}

// Whether a constant is numbers, strings and aggregates of them alone: the
// storage it initializes needs nothing else written (no routine, no object).
bool plain_data(const il_constant* c, int depth = 0) {
  if (!c || depth > 64) return false;
  switch (c->kind) {
    case ck_integer:
    case ck_float:
    case ck_string:
    case ck_complex:
      return true;
    case ck_address:
      return c->address.base_kind == abk_constant;
    case ck_init_repeat:
      return plain_data(c->init_repeat.repeated, depth + 1);
    case ck_packed_run:  // plain numbers
      return true;
    case ck_aggregate:
      for (const il_constant* e = c->aggregate.first_record; e; e = e->next)
        if (!plain_data(e, depth + 1)) return false;
      return true;
    default:
      return false;
  }
}

// Unoptimised, a named object of internal linkage defined here is given
// storage though nothing reads it, so the debugger finds it there: a
// constant whose value is a class object or an array always (it cannot be
// described by a plain value); with debug information also a variable or
// a constant pointer whose initial value is plain data (keeping it writes
// nothing else, so the code is the same with and without -g). A constant of
// integer or floating type is described by its value alone.
bool kept_for_debugger(const il_variable* v) {
  if (ctrl_num(CTRL_mopt) != 0 || v->sclass != sc_static || !(v->variable_flags[6] & vf6_defined)) return false;
  if (!v->header.name || (v->variable_flags[3] & vf3_made_by_compiler) || (v->variable_flags[2] & vf2_template_instance))
    return false;
  const bool constant = (get_type_qualifiers(v->type, 0) & tq_const) != 0;
  if (v->init_kind != 1 || !v->init_value) return !v->init_kind && tran_debug_on();
  const il_constant* c = static_cast<const il_constant*>(v->init_value);
  if (constant && c->kind == ck_aggregate) return true;
  const il_type* t = skip_typerefs(v->type);
  const bool by_value = (get_type_qualifiers(v->type, 0) & (tq_const | tq_volatile)) == tq_const &&
                        (c->kind == ck_integer || c->kind == ck_float) && t &&
                        (t->kind == tk_integer || t->kind == tk_float);
  return !by_value && tran_debug_on() && plain_data(c);
}

}  // namespace

void mark_unit_needs(il_scope* file) {
  pending p;
  work = &p;
  for (il_routine* r = file->routines; r; r = r->next)
    if (((r->sclass == sc_unspecified || (r->sclass == sc_extern && routine_body_scope(r))) &&
         !defined_where_used(r)) ||
        (routine_body_scope(r) && is_ctor_dtor_list_routine(r)))
      mark_routine(r);
  // An alias defines its target's symbols under its own name; a routine or
  // variable declared used is kept for references the compiler cannot see.
  for (il_routine* r = file->routines; r; r = r->next) {
    if ((r->routine_flags[13] & rf13_alias) && r->routine_refs[0]) mark_routine(r->routine_refs[0]);
    if ((r->routine_flags[13] & rf13_used) && routine_body_scope(r)) mark_routine(r);
  }
  for (il_variable* v = file->variables; v; v = v->next) {
    if ((v->sclass != sc_static && !weak_table_of_every_unit(v)) || (v->variable_flags[7] & vf7_used) ||
        kept_for_debugger(v))
      mark_variable(v);
    // The alias is written as its target's address: the target is defined
    // even when nothing else names it.
    if (v->variable_ref) mark_variable(v->variable_ref);
  }
  drain();
  work = nullptr;
  walked_body = nullptr;
}

bool variable_is_needed(const il_variable* v) { return (variable_info(v).marks & tvm_needed) != 0; }

bool routine_is_needed(const il_routine* r) { return routine_marked(r, trm_needed); }
