#include "cfe/translate/need_marking.h"

#include <vector>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_traverse.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"

namespace {

// Entities marked but not yet walked: the walk is a work list, so long
// chains of references cost no stack.
struct pending {
  std::vector<il_variable*> variables;
  std::vector<il_routine*> routines;
};

pending* work = nullptr;

void mark_variable(il_variable* v) {
  if (!v) return;
  tran_variable_info& info = variable_info(v);
  if (info.marks & tvm_needed) return;
  info.marks |= tvm_needed;
  work->variables.push_back(v);
}

void mark_routine(il_routine* r) {
  if (!r || routine_marked(r, trm_visited)) return;
  ::mark_routine(r, trm_visited | trm_needed);
  work->routines.push_back(r);
}

void mark_address_base(const il_constant* c) {
  if (c->kind != ck_address) return;
  if (c->address.base_kind == abk_variable) mark_variable(static_cast<il_variable*>(c->address.base));
  else if (c->address.base_kind == abk_routine) mark_routine(static_cast<il_routine*>(c->address.base));
}

void on_expr(il_expr_node* e, traversal_control*) {
  if (e->kind == enk_variable) mark_variable(e->variable);
  else if (e->kind == enk_routine) mark_routine(e->routine);
}

void on_constant(il_constant* c, traversal_control*) { mark_address_base(c); }

traversal_control walker() {
  traversal_control t;
  clear_traversal_control(&t);
  t.expr_pre_hook = on_expr;
  t.constant_pre_hook = on_constant;
  t.visit_constants = true;
  return t;
}

void drain() {
  traversal_control t = walker();
  while (!work->variables.empty() || !work->routines.empty()) {
    if (!work->variables.empty()) {
      il_variable* v = work->variables.back();
      work->variables.pop_back();
      if (v->init_kind == 1 && v->init_value) traverse_constant(static_cast<il_constant*>(v->init_value), &t);
      else traverse_variable_init(v, &t);
      continue;
    }
    il_routine* r = work->routines.back();
    work->routines.pop_back();
    if (il_scope* body = routine_body_scope(r)) {
      traverse_statement(body->body, &t);
      for (il_variable* v = body->variables; v; v = v->next)
        if (v->sclass == sc_static) mark_variable(v);
    }
  }
}

}  // namespace

void mark_unit_needs(il_scope* file) {
  pending p;
  work = &p;
  for (il_routine* r = file->routines; r; r = r->next)
    if (r->sclass == sc_unspecified || (r->sclass == sc_extern && routine_body_scope(r))) mark_routine(r);
  for (il_variable* v = file->variables; v; v = v->next)
    if (v->sclass != sc_static) mark_variable(v);
  drain();
  work = nullptr;
}

bool variable_is_needed(const il_variable* v) { return (variable_info(v).marks & tvm_needed) != 0; }

bool routine_is_needed(const il_routine* r) { return routine_marked(r, trm_needed); }
