// Conditional rewrites of the pre-IRB walk.  A select is built by the IR
// builder with branches, so an arm is still evaluated only when chosen; the
// rewrite only joins the two stores into one.
#include "com/xform/cond_rewrites.h"

#include "com/driver/controls.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace {

bool is_scalar_let(const ND *n) {
  if (n->opcode != TO_LET || n->nkids != 2) return false;
  const TY *ty = Tree_TY(Kid(n, 0));
  return ty && (ty->kind == KIND_SCALAR || ty->kind == KIND_POINTER) && !Is_Volatile_Access(Kid(n, 0));
}

bool same_place(const ND *a, const ND *b) { return Same_No_Side_Effect_Trees(a, b); }

// A local or formal variable of its own: storing its value back into it
// when the condition fails changes nothing anyone else can see.
bool private_variable(const ND *x) {
  if (x->opcode != TK_ID || !x->st) return false;
  const uint32_t sc = ST_sclass(x->st);
  return (sc == SCLASS_LOCAL || sc == SCLASS_FORMAL) && !(x->st->flags_c & C_ADDR_TAKEN);
}

bool is_order_compare(int op) { return op == OP_ILT || op == OP_IGT || op == OP_ILE || op == OP_IGE; }

bool is_zero(const ND *n) {
  TCON c;
  return Is_Const_Node(n, &c) && !BETYPE_Is_Float(c.betype) && Targ_To_Host_64(c) == 0;
}

// x != 0 or x == 0 (either order) with x equal to `var`: the constant the
// test has when var is known non-zero, or -1.
int known_test(const ND *n, const ND *var) {
  if ((n->opcode != OP_INE && n->opcode != OP_IEQ) || n->nkids != 2) return -1;
  const ND *a = Kid(n, 0), *b = Kid(n, 1);
  const bool match = (is_zero(b) && same_place(a, var)) || (is_zero(a) && same_place(b, var));
  if (!match) return -1;
  return n->opcode == OP_INE ? 1 : 0;
}

// Replaces the known tests in a condition and its first operands.
bool replace_known_tests(ND *cond, const ND *var) {
  int value = known_test(cond, var);
  if (value >= 0) {
    *cond = *Make_Int_Const_Node(value, BETYPE_I4);
    return true;
  }
  if ((cond->opcode == TO_CFAND || cond->opcode == TO_CFOR) && cond->nkids >= 1 &&
      replace_known_tests(Kid(cond, 0), var)) {
    Refold_Tree_Node(cond);
    return true;
  }
  return false;
}

// The parts of an if: condition, then-part, else-part (null when none).
struct If_Parts {
  ND *cond, *then_part, *else_part;
};

bool if_parts(ND *n, If_Parts *p) {
  if (n->opcode != TO_LOGIF || n->nkids < 2) return false;
  p->cond = Kid(n, 0);
  p->then_part = Kid(n, 1);
  p->else_part = n->nkids > 2 && Kid(n, 2)->opcode != TO_NOOP && Kid(n, 2)->opcode != TO_NIL ? Kid(n, 2) : nullptr;
  return true;
}

// A && rest with A equal to `a` (bound by the first match when null).
bool and_with(ND *cond, ND **a, ND **rest) {
  if (cond->opcode != TO_CFAND || cond->nkids != 2) return false;
  ND *first = Kid(cond, 0);
  if (*a) {
    if (!Trees_Equal(first, *a)) return false;
  } else {
    // A is tested once where the chain tested it several times.
    if (!Safe_To_Reevaluate(first) || Has_Side_Effects(first)) return false;
    *a = first;
  }
  *rest = Kid(cond, 1);
  // A later test of A read what the earlier parts left: they must change nothing.
  return !Has_Side_Effects(*rest);
}

ND *logif(ND *cond, ND *then_part, ND *else_part, int32_t line) {
  return else_part ? Make_Node_3(TO_LOGIF, cond, then_part, else_part, line) : Make_Node_2(TO_LOGIF, cond, then_part, line);
}

ND *label_node(ST *l) { return Make_Label_Node(l); }
ND *goto_node(ST *l, int32_t line) { return Make_Node_1(TO_GOTO, Make_Label_Node(l), line); }

}  // namespace

bool Rewrite_If_Chain(ND *n) {
  if (ctrl_num(CTRL_xopt) < 2) return false;
  If_Parts outer;
  if (!if_parts(n, &outer) || !outer.else_part) return false;
  const int32_t line = n->line;
  ND *a = nullptr;
  // 1: if ((A && B) || (A && c)) { if (A && B) x; y } else if (A && d) z else if (A && e) w else u
  if (outer.cond->opcode == TO_CFOR && outer.cond->nkids == 2 && outer.then_part->opcode == TO_BLOCK &&
      outer.then_part->nkids == 2) {
    ND *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr, *b2 = nullptr;
    If_Parts inner, second, third;
    ND *a1 = nullptr;
    if (and_with(Kid(outer.cond, 0), &a1, &b) && and_with(Kid(outer.cond, 1), &a1, &c) && Safe_To_Reevaluate(b) &&
        if_parts(Kid(outer.then_part, 0), &inner) && !inner.else_part && and_with(inner.cond, &a1, &b2) &&
        Trees_Equal(b, b2) && if_parts(outer.else_part, &second) && second.else_part &&
        and_with(second.cond, &a1, &d) && if_parts(second.else_part, &third) && third.else_part &&
        and_with(third.cond, &a1, &e)) {
      ST *l1 = New_Label_ST(), *l2 = New_Label_ST();
      ND *x = inner.then_part, *y = Kid(outer.then_part, 1);
      ND *chain = logif(Copy_Tree(e), third.then_part, goto_node(l2, line), line);
      chain = logif(Copy_Tree(d), second.then_part, chain, line);
      chain = logif(Copy_Tree(c), Make_Node_2(TO_BLOCK, label_node(l1), y, line), chain, line);
      chain = logif(Copy_Tree(b), Make_Node_2(TO_BLOCK, x, goto_node(l1, line), line), chain, line);
      *n = *logif(Copy_Tree(a1), chain, Make_Node_2(TO_BLOCK, label_node(l2), third.else_part, line), line);
      return true;
    }
  }
  // 2: if (A && b) x else if (A && c) y       3: ... else z
  ND *b = nullptr, *c = nullptr;
  If_Parts second;
  if (!and_with(outer.cond, &a, &b) || !if_parts(outer.else_part, &second) || !and_with(second.cond, &a, &c))
    return false;
  if (!second.else_part) {
    *n = *logif(Copy_Tree(a), logif(Copy_Tree(b), outer.then_part, logif(Copy_Tree(c), second.then_part, nullptr, line),
                                    line),
                nullptr, line);
    return true;
  }
  ST *l1 = New_Label_ST();
  ND *inner = logif(Copy_Tree(b), outer.then_part, logif(Copy_Tree(c), second.then_part, goto_node(l1, line), line),
                    line);
  *n = *logif(Copy_Tree(a), inner, Make_Node_2(TO_BLOCK, label_node(l1), second.else_part, line), line);
  return true;
}

bool If_To_Select(ND *n) {
  if (ctrl_num(CTRL_xopt) < 2 || n->opcode != TO_LOGIF || n->nkids < 2) return false;
  ND *then_part = Kid(n, 1);
  if (!is_scalar_let(then_part)) return false;
  const ND *x = Kid(then_part, 0), *a = Kid(then_part, 1);
  const ND *cond = Kid(n, 0);
  // The target's address is worked out around the select: a condition that
  // changes anything could move it.
  if (Has_Side_Effects(cond)) return false;
  ND *else_value = nullptr;
  if (n->nkids == 2 || Kid(n, 2)->opcode == TO_NOOP || Kid(n, 2)->opcode == TO_NIL) {
    // if (x < a) x = a: the else-part stores x back into itself.
    if (!is_order_compare(cond->opcode) || cond->nkids != 2 || !private_variable(x)) return false;
    const ND *l = Kid(cond, 0), *r = Kid(cond, 1);
    if (!((same_place(l, x) && same_place(r, a)) || (same_place(l, a) && same_place(r, x)))) return false;
    else_value = Copy_Tree(x);
  } else {
    const ND *e = Kid(n, 2);
    if (!is_scalar_let(e) || !same_place(Kid(e, 0), x)) return false;
    if (Tree_TY(Kid(e, 1)) != Tree_TY(a)) return false;
    else_value = Copy_Tree(Kid(e, 1));
  }
  const int32_t line = n->line;
  ND *select = Fold_Node_3(TO_SELECT, Copy_Tree(cond), Copy_Tree(a), else_value, line);
  *n = *Make_Node_2(TO_LET, Copy_Tree(x), select, line);
  return true;
}

void Simplify_Leading_Test(ND *loop) {
  if (loop->opcode != TO_WHILE || loop->nkids < 2) return;
  const ND *cond = Kid(loop, 0);
  if (cond->opcode != OP_INE || cond->nkids != 2 || !is_zero(Kid(cond, 1))) return;
  const ND *x = Kid(cond, 0);
  if (BETYPE_Info(Tree_BETYPE(x)).size_bits > 32 || !Safe_To_Reevaluate(x) || Has_Side_Effects(x)) return;
  ND *lead = Kid(loop, 1);
  if (lead->opcode == TO_BLOCK) {
    if (!lead->nkids) return;
    lead = Kid(lead, 0);
  }
  if (lead->opcode != TO_LOGIF || !lead->nkids) return;
  replace_known_tests(Kid(lead, 0), x);
}
