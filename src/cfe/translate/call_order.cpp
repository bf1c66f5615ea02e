/*
 * Chooses the compile order of the units' routines by walking each body once and then searching
 * the call graph. The walk gives a size estimate and the callees that may be inlined; the search
 * places a routine once its callees are placed, so a caller normally finds them already compiled.
 * Routines over the size limit stay out of the search and take the last positions. The walk also
 * marks the symbols of the callees it takes, so symbols must be linked to their routines
 * beforehand for the marks to be set.
 */
#include "cfe/translate/call_order.h"

#include <cstdio>
#include <unordered_map>

#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/il/expr_queries.h"
#include "cfe/translate/need_marking.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/symtab.h"

namespace {

bool always_inline(const il_routine* r) { return (r->routine_flags[13] & rf13_always_inline) != 0; }
bool inline_routine(const il_routine* r) { return (r->routine_flags[1] & rf1_inline) != 0; }

// One routine's walk: its size and the callees a caller could inline.
struct size_walk {
  int size = 0;
  std::vector<il_routine*> callees;
};

size_walk* walk_of(traversal_control* t) { return reinterpret_cast<size_walk*>(t->hook_data[0]); }

// Whether a direct call may be inlined, so that the callee should be
// compiled first.
bool inlinable_call(const il_expr_node* call, const il_routine* callee) {
  // The order of the tests decides conflicts: always_inline, or an inline request on the call,
  // wins over a noinline request on the same call.
  if (always_inline(callee) || (call->operation.word & cnw_inline_request)) return true;
  if (call->operation.word & cnw_noinline_request) return false;
  return ctrl_num(CTRL_autoinlinesize) != 0 || (inline_routine(callee) && ctrl_num(CTRL_inlinesize) != 0);
}

void take_callee(size_walk* w, il_routine* callee) {
  w->callees.push_back(callee);
  // The mark is set during the walk, so it stays even when measure() later drops the callee list
  // of an oversized caller.
  if (ST* st = routine_info(callee).st) st->flags_c |= C_CALLED_IN_FILE;
}

void size_expr(il_expr_node* e, traversal_control* t) {
  size_walk* w = walk_of(t);
  ++w->size;
  if (e->kind != enk_operation || e->operation.op != eok_call) return;
  il_routine* callee = called_routine(e->operation.operands);
  if (callee && routine_body_scope(callee) && inlinable_call(e, callee)) take_callee(w, callee);
}

// Surcharges on top of the one unit per expression. Ten try blocks make 10000, which is still
// within the limit; a single expression more puts the routine over it.
void size_statement(il_statement* s, traversal_control* t) {
  size_walk* w = walk_of(t);
  switch (s->kind) {
    case stmk_switch: w->size += 100; break;
    case stmk_goto:
    case stmk_vla_decl: w->size += 10; break;
    case stmk_asm: w->size += 1; break;
    // Later nodes only add to the size, so the routine stays over the limit whatever follows.
    case stmk_asm_func_body: w->size = call_order_size_limit + 1; break;
    case stmk_try_block: w->size += 1000; break;
    default: break;
  }
}

bool variadic_without_parameters(const il_routine* r) {
  const il_type* t = r->type ? skip_typerefs(r->type) : nullptr;
  const il_routine_type_supplement* sup = t && t->kind == tk_routine ? t->routine.routine_supplement : nullptr;
  return sup && (sup->routine_type_flags & rtf_has_ellipsis) && !sup->first_param;
}

size_walk measure(il_routine* r) {
  size_walk w;
  // Returns before the walk: the body's callees are neither listed nor marked.
  if (variadic_without_parameters(r)) {
    w.size = call_order_size_limit + 1;
    return w;
  }
  traversal_control t;
  clear_traversal_control(&t);
  t.expr_pre_hook = size_expr;
  t.statement_pre_hook = size_statement;
  t.hook_data[0] = reinterpret_cast<uintptr_t>(&w);
  if (il_scope* body = routine_body_scope(r)) traverse_statement(body->body, &t);
  // An oversized routine imposes no order on its callees. An inline routine within the limit
  // reports 9999 whatever its count, and keeps its callees.
  if (w.size > call_order_size_limit) w.callees.clear();
  else if (inline_routine(r)) w.size = call_order_size_limit - 1;
  return w;
}

void print_callees(const il_routine* r, const size_walk& w) {
  std::printf("callees of %s (size %d):", r->header.name ? r->header.name : "?", w.size);
  for (const il_routine* c : w.callees) std::printf(" %s", c->header.name ? c->header.name : "?");
  std::printf("\n");
}

}  // namespace

bool call_order_wanted(const std::vector<il_scope*>& units) {
  if (inline_requests_exist || ctrl_num(CTRL_autoinlinesize) > 0) return true;
  for (il_scope* u : units)
    for (il_routine* r = u->routines; r; r = r->next) {
      if (!routine_body_scope(r)) continue;
      if (always_inline(r) || (inline_routine(r) && ctrl_num(CTRL_inlinesize) > 0)) return true;
    }
  return false;
}

bool inline_routines_defined(const std::vector<il_scope*>& units) {
  for (il_scope* u : units)
    for (il_routine* r = u->routines; r; r = r->next)
      if (routine_body_scope(r) && inline_routine(r)) return true;
  return false;
}

int routine_size_estimate(il_routine* r) { return measure(r).size; }

std::vector<il_routine*> order_routines_by_calls(const std::vector<il_scope*>& units, int* ranked) {
  static bool deprecation_told = false;
  if ((ctrl_num(CTRL_inllev) || ctrl_num(CTRL_sinllev)) && !deprecation_told) {
    deprecation_told = true;
    Msg_At_Current_Line(1656);
  }
  const bool trace = Query_Trace_Flag(3, 16);

  std::vector<il_routine*> routines;
  std::unordered_map<const il_routine*, int> number;
  for (il_scope* u : units)
    for (il_routine* r = u->routines; r; r = r->next)
      if (routine_body_scope(r) && number.emplace(r, static_cast<int>(routines.size())).second) routines.push_back(r);
  const int n = static_cast<int>(routines.size());

  std::vector<std::vector<int>> callees(n);
  // 0 is not visited, -1 is on the current path, and a positive value is the final position
  // counted from 1.
  std::vector<int> order(n, 0);
  int oversized = 0;
  std::vector<bool> over(n, false);
  for (int i = 0; i < n; ++i) {
    size_walk w = measure(routines[i]);
    if (trace) print_callees(routines[i], w);
    // at() needs a number for the callee, so each callee with a body must belong to the units
    // passed in.
    for (il_routine* c : w.callees) callees[i].push_back(number.at(c));
    if (w.size > call_order_size_limit) {
      over[i] = true;
      ++oversized;
    }
  }
  // With n = 5 and two oversized routines, those get 4 and 5 in unit order, and the search fills 1
  // to 3.
  int last = n - oversized;
  for (int i = 0; i < n; ++i)
    if (over[i]) order[i] = ++last;

  // Depth-first, callees first; an explicit stack, since call chains can
  // be as long as the file. A routine's path value grows at every step out
  // of a routine that is not always_inline, so meeting an always_inline
  // routine again with its own value means a cycle of always_inline
  // routines only, which cannot be inlined away.
  struct frame {
    int routine;
    size_t next_callee;
  };
  std::vector<int> path_value(n, 0);
  std::vector<bool> told(n, false);
  int next = 0;
  for (int root = 0; root < n; ++root) {
    if (order[root] > 0) continue;
    std::vector<frame> stack{{root, 0}};
    order[root] = -1;
    path_value[root] = 0;
    while (!stack.empty()) {
      frame& f = stack.back();
      if (f.next_callee < callees[f.routine].size()) {
        const int c = callees[f.routine][f.next_callee++];
        const int v = path_value[f.routine] + (always_inline(routines[f.routine]) ? 0 : 1);
        // Two always_inline routines calling each other both have value 0, and v is 0 on the
        // return: warned, once per routine. With an ordinary routine between them v would be 1.
        if (order[c] < 0 && always_inline(routines[c]) && path_value[c] == v && !told[c]) {
          told[c] = true;
          il_routine* r = routines[c];
          // The name goes in as an entity insert, never into the format.
          if (r->header.symbol) warning_at_entity(r->header.symbol, 1781, &r->header.position);
        }
        // In a recursion a -> b -> a entered at a, the call back is skipped, so b is placed first
        // and a second. Oversized callees are skipped too and end up after their callers.
        if (order[c] != 0) continue;  // placed, or on this path (recursion)
        order[c] = -1;
        path_value[c] = v;
        // The push may move the stack's storage and leave f dangling, so f must not be used after
        // it.
        stack.push_back({c, 0});
        continue;
      }
      // Reached only when the callees are used up, which is what puts them before their caller.
      if (order[f.routine] <= 0) order[f.routine] = ++next;
      stack.pop_back();
    }
  }
  *ranked = next;
  std::vector<il_routine*> result(n);
  // The positions are a permutation of 1 to n, so each slot is filled exactly once.
  for (int i = 0; i < n; ++i) result[order[i] - 1] = routines[i];
  return result;
}
