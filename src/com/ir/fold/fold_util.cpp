/*
 * Supplies the small helpers that tree folding rules are written with: reading constants out of
 * nodes, choosing the element type of a result, and building nodes at the current source line. The
 * Node forms of the type queries store each operand's type in the Node, so asking again costs no
 * second look at the operand. The F helpers pass their operands to the folder, while the M helpers
 * make the node directly.
 */
#include <cstdio>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold/fold_rules.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace fold {

bool Is_Const(const ND *nd) { return nd && Is_Const_Node(nd) != 0; }

TCON Value(const ND *nd) {
  TCON t = Zero_I4_Tcon;
  Is_Const_Node(nd, &t);
  return t;
}

// *v counts only when the result is true, and t is read only after Is_Const_Node has filled it.
bool Whole(const ND *nd, int64_t *v) {
  TCON t;
  if (!nd || !Is_Const_Node(nd, &t)) return false;
  return Targ_Is_Full_Number_64(t, v) != 0;
}

bool Whole_Is(const ND *nd, int64_t v) {
  int64_t x;
  return Whole(nd, &x) && x == v;
}

int Betype_Of(const ND *nd) { return nd ? Tree_Element_Type(nd) : 0; }

bool Is_64(const ND *nd) { return BETYPE_Is_64(Betype_Of(nd)); }

int Width_Of(const ND *nd) { return Is_64(nd) ? 64 : 32; }

namespace {
// An invalid type yields to the other one, and two invalid types give BETYPE_I4. On equal width
// the first operand's type wins.
int wider_betype(int ta, int tb) {
  if (!BETYPE_Is_Valid(ta)) return BETYPE_Is_Valid(tb) ? tb : BETYPE_I4;
  if (BETYPE_Is_Valid(tb) && BETYPE_Bytes(tb) > BETYPE_Bytes(ta)) return tb;
  return ta;
}
}  // namespace

int Result_Betype(int op, const ND *a, const ND *b) {
  if (int f = Fixed_Result_BETYPE(op)) return f;
  int ta = Betype_Of(a), tb = b ? Betype_Of(b) : 0;
  return wider_betype(ta, tb);
}

// The flag, not the value, marks the type as known, because 0 is a real answer for a null operand.
int Betype_A(const Node &n) {
  if (!n.a_betype_known) {
    n.a_betype = Betype_Of(n.a);
    n.a_betype_known = true;
  }
  return n.a_betype;
}

int Betype_B(const Node &n) {
  if (!n.b_betype_known) {
    n.b_betype = Betype_Of(n.b);
    n.b_betype_known = true;
  }
  return n.b_betype;
}

int Result_Betype(const Node &n) {
  if (int f = Fixed_Result_BETYPE(n.op)) return f;
  int ta = Betype_A(n), tb = n.b ? Betype_B(n) : 0;
  return wider_betype(ta, tb);
}

ND *Int_Const(int64_t v, int betype) {
  if (!BETYPE_Is_Integer(betype)) betype = BETYPE_I4;
  return Make_Const_Node(Host_To_Targ(v, betype));
}

ND *All_Ones(int betype) { return Int_Const(-1, betype); }

ND *Zero(int betype) {
  if (!BETYPE_Is_Valid(betype)) betype = BETYPE_I4;
  return Make_Zero_Const_Node(betype);
}

// When a cannot be dropped, it becomes the left side of a comma node, so its effects still happen
// before result is used.
ND *Keep_For_Effect(const ND *a, ND *result) {
  if (!a || Safe_To_Reevaluate(a)) return result;
  return Make_Node_2(TO_COMMA, Make_Node_1(TO_JUST_EXPR, a, Cur_Src_Line), result, Cur_Src_Line);
}

ND *F1(int op, const ND *a) { return Fold_Node_1(op, a, Cur_Src_Line); }
ND *F2(int op, const ND *a, const ND *b) { return Fold_Node_2(op, a, b, Cur_Src_Line); }
ND *F3(int op, const ND *a, const ND *b, const ND *c) { return Fold_Node_3(op, a, b, c, Cur_Src_Line); }
ND *M1(int op, const ND *a) { return Make_Node_1(op, a, Cur_Src_Line); }
ND *M2(int op, const ND *a, const ND *b) { return Make_Node_2(op, a, b, Cur_Src_Line); }

// The caller's line number makes the label distinct, so folding steps can be allowed or stopped
// one by one.
bool Gate(int line) {
  char label[64];
  std::snprintf(label, sizeof label, "xopt\t( make_folded_node_internal:%d )", line);
  return Opt_Step_Allowed(label) != 0;
}

int Xopt() { return ctrl_num(CTRL_xopt); }

bool Offers(int opcode) { return Target_Offers_Op(opcode); }

bool Same(const ND *a, const ND *b) { return Same_No_Side_Effect_Trees(a, b); }

bool Droppable(const ND *nd) { return Safe_To_Reevaluate(nd); }

}  // namespace fold
