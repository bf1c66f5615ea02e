// What the rule families of the folder share: the node being folded after
// canonical ordering, small queries on constants, and the builders that
// keep a dropped operand for its effect.  Only the folder includes this.
#pragma once

#include <cstdint>

#include "com/ir/tcon.h"

struct ND;

namespace fold {

// The node being folded.  `a`, `b`, `c` are the kids after canonical
// ordering (a constant operand of a commutative operator is `b`).
struct Node {
  int op;
  const ND *a, *b, *c;
  bool w32;           // no operand has element type I8 or U8
  bool a_const, b_const;
  TCON at, bt;        // their values when constant
  bool a_whole, b_whole;
  int64_t av, bv;     // whole values (Targ_Is_Full_Number_64)
  int code;           // the rule that fired
  // Betype_Of(a) and Betype_Of(b) once asked (Betype_A, Betype_B): the
  // width test and the rules ask them of the same operands again.
  mutable int a_betype, b_betype;
  mutable bool a_betype_known, b_betype_known;
};

// The rule families; each answers the folded tree or null and sets n.code.
ND *Structure_Rules(int op, const ND *k0, const ND *k1, const ND *k2, int *code);
ND *Conversion_Rules(Node &n);
ND *Arith_Rules(Node &n);
ND *Bitwise_Rules(Node &n);
ND *Shift_Rules(Node &n);
ND *Compare_Rules(Node &n);

// Constants.
bool Is_Const(const ND *nd);
TCON Value(const ND *nd);
bool Whole(const ND *nd, int64_t *v);
bool Whole_Is(const ND *nd, int64_t v);
// The element BETYPE of a tree (pointers read as U4), 0 when none.
int Betype_Of(const ND *nd);
bool Is_64(const ND *nd);
int Width_Of(const ND *nd);  // 64 or 32
// The result BETYPE of an operator over these operands.
int Result_Betype(int op, const ND *a, const ND *b);
// Betype_Of(n.a), Betype_Of(n.b) and Result_Betype(n.op, n.a, n.b), the
// operands' BETYPEs kept in n.
int Betype_A(const Node &n);
int Betype_B(const Node &n);
int Result_Betype(const Node &n);
ND *Int_Const(int64_t v, int betype);
ND *All_Ones(int betype);
ND *Zero(int betype);

// `result`, with `a` still evaluated for its effect unless it may be
// dropped: TO_COMMA(TO_JUST_EXPR(a), result).
ND *Keep_For_Effect(const ND *a, ND *result);

// Builders at the current line, folding and plain.
ND *F1(int op, const ND *a);
ND *F2(int op, const ND *a, const ND *b);
ND *F3(int op, const ND *a, const ND *b, const ND *c);
ND *M1(int op, const ND *a);
ND *M2(int op, const ND *a, const ND *b);

// The optimisation-step gate of the rule at that folder line.
bool Gate(int line);
int Xopt();
// The target offers the operation (its descriptor is active).
bool Offers(int opcode);
bool Same(const ND *a, const ND *b);  // Same_No_Side_Effect_Trees
bool Droppable(const ND *nd);         // Safe_To_Reevaluate

// Conditions.
ND *Merge_Selects(int op, const ND *a, const ND *b);
ND *Rearrange_Band_Bor(int op, const ND *a, const ND *b);
ND *Can_Avoid_Rshift(const ND *shifted, const ND *c, int op);

}  // namespace fold
