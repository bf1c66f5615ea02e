#include "cfe/translate/addr_taken.h"

#include <unordered_map>
#include <vector>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_traverse.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_state.h"
#include "com/driver/pages_vector.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"

namespace {

// --- Escape analysis -----------------------------------------------------------------------

// The switch of each expression node met so far: on where a value that is
// an address would escape (stored, passed, returned). A node not set by its
// parent takes the switch of the node it sits in.
struct escape_walk {
  std::unordered_map<const il_expr_node*, bool> set;
  std::vector<bool> enclosing;
};

escape_walk* walk_of(traversal_control* t) { return reinterpret_cast<escape_walk*>(t->hook_data[0]); }

// Operators whose first operand is the destination (or callee) and whose
// further operands are stored or passed on.
bool stores_later_operands(uint8_t op) {
  switch (op) {
    case eok_assign: case eok_add_assign: case eok_subtract_assign: case eok_pointer_add_assign:
    case eok_pointer_subtract_assign: case eok_subscript: case eok_dot_field: case eok_question: case eok_call:
      return true;
    default:
      return false;
  }
}

void escapes(il_variable* v) {
  if (v) variable_info(v).marks |= tvm_escapes;
}

void escape_pre(il_expr_node* e, traversal_control* t) {
  escape_walk* w = walk_of(t);
  auto found = w->set.find(e);
  const bool on = found != w->set.end() ? found->second : (!w->enclosing.empty() && w->enclosing.back());
  w->enclosing.push_back(on);
  switch (e->kind) {
    case enk_variable:
      if (on) escapes(e->variable);
      break;
    case enk_constant:
      if (on && e->constant && e->constant->kind == ck_address && e->constant->address.base_kind == abk_variable)
        escapes(static_cast<il_variable*>(e->constant->address.base));
      break;
    case enk_operation: {
      const uint8_t op = e->operation.op;
      bool first = true;
      for (il_expr_node* k = e->operation.operands; k; k = k->next) {
        w->set[k] = op == eok_address_of ? true : stores_later_operands(op) ? !first : on;
        first = false;
      }
      break;
    }
    default:
      break;
  }
}

void escape_post(il_expr_node*, traversal_control* t) { walk_of(t)->enclosing.pop_back(); }

// The value of a return escapes; every other statement's expression starts
// with the switch off.
void escape_statement(il_statement* s, traversal_control* t) {
  if (s->expression) walk_of(t)->set[s->expression] = s->kind == stmk_return;
}

// --- Address-taken marking -----------------------------------------------------------------

bool register_candidate(const ST* st) {
  return st && ST_class(st) != CLASS_FUNC && ST_class(st) != CLASS_LABEL && st->base == BOUR_ST();
}

void give_frame_home(ST* st) {
  if (!register_candidate(st)) return;
  st->flags_c |= C_ADDR_TAKEN;
  Commit_Allocate_As_Stack_Var(st);
}

// The object an address is taken of; marks what the commas before it
// evaluate on the way.
ND* address_base(ND* n, bool* byref);

bool mark_tree(ND* root) {
  bool byref = false;
  // As deep as the tree (a long sum is a spine of nested operations).
  mem_pages_vector<std::pair<ND*, bool>> work{{root, false}};
  while (!work.empty()) {
    auto [n, kids_done] = work.back();
    work.pop_back();
    if (!kids_done) {
      work.push_back({n, true});
      for (uint32_t i = 0; i < n->nkids; ++i) work.push_back({Kid(n, i), false});
      continue;
    }
    if (n->opcode != TO_ADDR || !n->nkids) continue;
    ND* base = address_base(Kid(n, 0), &byref);
    if (!base || base->opcode != TK_ID || !base->st) continue;
    ST* st = base->st;
    if (ST_class(st) == CLASS_FUNC || ST_class(st) == CLASS_LABEL) continue;
    give_frame_home(st);
    st->flags_c |= C_ADDR_TAKEN;
    if (st->flags_c & C_PASSED_BY_REF) byref = true;
  }
  return byref;
}

ND* address_base(ND* n, bool* byref) {
  for (;;) {
    switch (n->opcode) {
      case TO_COMMA:
        for (uint32_t i = 0; i + 1 < n->nkids; ++i)
          if (mark_tree(Kid(n, i))) *byref = true;
        n = Kid(n, n->nkids - 1);
        continue;
      case TO_MOS: case TO_ARRAYELT: case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE8:
        n = Kid(n, 0);
        continue;
      case TK_QUAD_CONST: case TK_LABEL: case TO_CALL:
        return nullptr;
      default:
        return n;
    }
  }
}

template <typename Visit>
void each_node(ND* root, Visit visit) {
  std::vector<ND*> work{root};
  while (!work.empty()) {
    ND* n = work.back();
    work.pop_back();
    visit(n);
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
}

bool by_reference_use(const ND* n) { return n->opcode == TO_REF && n->nkids == 1 && Kid(n, 0)->opcode == TK_ID; }

}  // namespace

void escape_analysis(il_statement* body) {
  escape_walk w;
  traversal_control t;
  clear_traversal_control(&t);
  t.expr_pre_hook = escape_pre;
  t.expr_post_hook = escape_post;
  t.statement_pre_hook = escape_statement;
  t.hook_data[0] = reinterpret_cast<uintptr_t>(&w);
  traverse_statement(body, &t);
}

bool mark_addr_taken(ND* tree) { return mark_tree(tree); }

void rewrite_by_reference(ND* tree) {
  each_node(tree, [](ND* n) {
    if (!by_reference_use(n)) return;
    ND* id = Kid(n, 0);
    if (!id->st || !(id->st->flags_c & C_ADDR_TAKEN)) return;
    const int32_t line = n->line;
    *n = *Make_Node_1(TO_VAL, Make_Node_1(TO_ADDR, id, line), line);
  });
}

void home_by_reference_locals(ND* tree) {
  each_node(tree, [](ND* n) {
    if (by_reference_use(n)) give_frame_home(Kid(n, 0)->st);
  });
}
