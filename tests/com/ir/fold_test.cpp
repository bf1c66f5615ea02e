/*
 * Folds small hand-made trees and inspects the returned node: its opcode, its kids, its symbol or
 * its constant value. Each test starts a new routine and builds its own leaves with var, i4 and
 * r8. Inner operands mostly come from Make_Node_*, which does not fold, so that a check concerns
 * the outer fold alone. The later tests go on to the helpers for refolding whole trees, for
 * rotate-and-mask constants and for inverting and merging comparisons. Ctrl_Setting objects act
 * for their block, whereas fields of the global Fold_Controls are set by hand and have to be put
 * back by the test.
 */
#include "com/ir/fold.h"

#include <gtest/gtest.h>

#include "com/be_ir_test_env.h"
#include "com/ir/const_tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace {

using namespace be_ir_test;

// Makes a new symbol on each call, so a test that needs the same variable twice must keep the
// returned node. Results are then recognised by their st.
ND *var(const char *name, int betype = BETYPE_I4) {
  ST *st = New_ST(0, 0);
  st->name = name;
  st->ty = BETYPE_TY(betype);
  return Make_ID_Node(st);
}
ND *i4(int32_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }
ND *r8(double v) { return Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, v)); }

// The type has to match as well as the value: an I8 constant 5 is not accepted as an I4 5. t is
// read only once the type has matched.
bool const_is(const ND *nd, int betype, int64_t v) {
  TCON t;
  if (Is_Const_Node(nd, &t) != betype) return false;
  int64_t x;
  return Targ_Is_Full_Number_64(t, &x) && x == v;
}

// result counts only when folds is true; otherwise the operator must come back unchanged.
struct Fold_Case {
  const char *what;
  int opcode;
  int64_t a, b;
  bool folds;
  int64_t result;
};

// The cases that stay have no I4 result to offer: INT_MIN / -1 would be 2147483648, one more than
// the largest I4. A remainder takes the sign of the dividend, so -7 % 2 is -1. In the unsigned
// comparison -1 counts as 0xffffffff, which is not below 4.
TEST(Folding, ConstantOperatorsFoldWithTargetArithmetic) {
  start_routine();
  const Fold_Case cases[] = {
      {"2 + 3", OP_IADD, 2, 3, true, 5},
      {"7 / 2", OP_IDIV, 7, 2, true, 3},
      {"x / 0 stays", OP_IDIV, 9, 0, false, 0},
      {"INT_MIN / -1 stays", OP_IDIV, INT32_MIN, -1, false, 0},
      {"INT_MIN % -1 stays", OP_IMOD, INT32_MIN, -1, false, 0},
      {"-7 % 2", OP_IMOD, -7, 2, true, -1},
      // A count of at least the width shifts everything out, as it does
      // for a variable operand.
      {"1 << 33", OP_LSHL, 1, 33, true, 0},
      {"-8 >> 40", OP_ASHR, -8, 40, true, -1},
      {"3 < 4", OP_ILT, 3, 4, true, 1},
      {"-1 u< 4", OP_ULT, -1, 4, true, 0},
      {"6 & 3", OP_BAND, 6, 3, true, 2},
  };
  for (const Fold_Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Both operands are I4 constants, also for OP_ULT; the opcode alone makes the comparison
    // unsigned.
    ND *r = Fold_Node_2(c.opcode, i4((int32_t)c.a), i4((int32_t)c.b), 5);
    if (c.folds) {
      EXPECT_TRUE(const_is(r, BETYPE_I4, c.result));
    } else {
      EXPECT_EQ(r->opcode, c.opcode);
      EXPECT_EQ(r->nkids, 2u);
    }
  }
}

TEST(Folding, FloatingFoldsFollowTheControls) {
  start_routine();
  {
    // The block limits the setting, so the same addition folds right after it.
    Ctrl_Setting off(CTRL_fltfold, 0);
    ND *r = Fold_Node_2(OP_FADDDDD, r8(1.5), r8(2.0), 1);
    EXPECT_EQ(r->opcode, OP_FADDDDD);
  }
  ND *r = Fold_Node_2(OP_FADDDDD, r8(1.5), r8(2.0), 1);
  TCON t;
  ASSERT_EQ(Is_Const_Node(r, &t), BETYPE_R8);
  // 1.5, 2.0 and 3.5 are exact in binary, so comparing for equality is sound.
  EXPECT_EQ(Targ_To_Host_Float(t), 3.5);
  // 0.0 / 0.0 would be a NaN: left for the run time.
  EXPECT_EQ(Fold_Node_2(OP_FDIVDDD, r8(0.0), r8(0.0), 1)->opcode, OP_FDIVDDD);
}

TEST(Folding, ConstantsMoveToTheRightOfCommutativeOperators) {
  start_routine();
  ND *x = var("x");
  ND *r = Fold_Node_2(OP_IADD, i4(1), x, 1);
  EXPECT_EQ(r->opcode, OP_IADD);
  EXPECT_EQ(r->kids[0].opcode, TK_ID);
  EXPECT_TRUE(const_is(&r->kids[1], BETYPE_I4, 1));
  // An ordered comparison is mirrored when its operands are exchanged.
  r = Fold_Node_2(OP_ILT, i4(1), x, 1);
  // 1 < x becomes x > 1; exchanging the operands alone would change the meaning.
  EXPECT_EQ(r->opcode, OP_IGT);
  EXPECT_EQ(r->kids[0].opcode, TK_ID);
  // A non-commutative operator keeps its order.
  r = Fold_Node_2(OP_ISUB, i4(1), x, 1);
  EXPECT_EQ(r->opcode, OP_ISUB);
  EXPECT_EQ(r->kids[1].opcode, TK_ID);
}

TEST(Folding, StructureNodes) {
  start_routine();
  ND *x = var("x");
  ND *p = var("p", BETYPE_U4);
  // &*p is p and *&x is x.
  EXPECT_EQ(Fold_Node_1(TO_ADDR, Make_Node_1(TO_DEREF, p, 1), 1)->st, p->st);
  EXPECT_EQ(Fold_Node_1(TO_DEREF, Make_Node_1(TO_ADDR, x, 1), 1)->st, x->st);
  EXPECT_TRUE(Fold_Flag_Word & 0x2);
  // Empty statements drop out of commas and blocks.
  EXPECT_EQ(Fold_Node_2(TO_COMMA, Static_Noop(), x, 1)->st, x->st);
  EXPECT_EQ(Fold_Node_2(TO_COMMA, Static_Noop(), Static_Noop(), 1), Static_Noop());
  // Parentheses and copies disappear.
  ND *sum = Make_Node_2(OP_IADD, x, var("y"), 1);
  EXPECT_EQ(Fold_Node_1(TO_PAREN, sum, 1)->opcode, OP_IADD);
  EXPECT_EQ(Fold_Node_1(OP_COPY, x, 1)->opcode, TK_ID);
  // A constant condition picks its branch.
  ND *sel = Fold_Node_3(TO_SELECT, i4(0), var("t"), var("e"), 1);
  EXPECT_STREQ(sel->st->name, "e");
  ND *logif = Fold_Node_3(TO_LOGIF, i4(1), var("then_part"), var("else_part"), 1);
  EXPECT_STREQ(logif->st->name, "then_part");
  // Without an else-part a false condition leaves nothing to execute, hence the shared no-op.
  EXPECT_EQ(Fold_Node_2(TO_LOGIF, i4(0), var("then_part"), 1), Static_Noop());
  // A then-part with a label is kept even when the condition is false.
  ND *labelled = Make_Label_Node(New_Label_ST());
  // A jump from elsewhere could still reach the label, so removing the statement would leave that
  // jump without a target.
  EXPECT_EQ(Fold_Node_2(TO_LOGIF, i4(0), labelled, 1)->opcode, TO_LOGIF);
}

TEST(Folding, ConversionsOfConversions) {
  start_routine();
  ND *x = var("x", BETYPE_I1);
  ND *r = Fold_Node_1(OP_SEXT24, Make_Node_1(OP_SEXT12, x, 1), 1);
  EXPECT_EQ(r->opcode, OP_SEXT14);
  EXPECT_EQ(r->kids[0].st, x->st);
  ND *f = var("f", BETYPE_R4);
  // Widening R4 to R8 is exact, so narrowing again gives f back.
  EXPECT_EQ(Fold_Node_1(OP_FDTOS, Make_Node_1(OP_FSTOD, f, 1), 1)->st, f->st);
  EXPECT_EQ(Ext_Compose(OP_SEXT12, OP_ZEXT24), 0);
  EXPECT_EQ(Ext_Compose(OP_SEXT12, OP_SEXT24), OP_SEXT14);
}

TEST(Folding, NeverFoldingOpcodesAndTheFoldingSwitch) {
  start_routine();
  ND *r = Fold_Node_2(TO_CALL, var("f"), i4(1), 1);
  EXPECT_EQ(r->opcode, TO_CALL);
  // This is global state, so it is cleared right after the single fold that needs it.
  Fold_Controls.folding_off = true;
  r = Fold_Node_2(OP_IADD, i4(2), i4(3), 1);
  Fold_Controls.folding_off = false;
  EXPECT_EQ(r->opcode, OP_IADD);
}

TEST(Folding, CommaLookThroughPullsLeadingElementsOut) {
  start_routine();
  Fold_Controls.comma_look_through = true;
  // The tree is (t = 4, 2) + 1. The assignment moves in front and the addition works on the last
  // element, giving (t = 4, 3).
  ND *s1 = Make_Node_2(TO_LET, var("t"), i4(4), 1);
  ND *comma = Make_Node_2(TO_COMMA, s1, i4(2), 1);
  ND *r = Make_Folded_Node(OP_IADD, comma, i4(1), nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->opcode, TO_COMMA);
  ASSERT_EQ(r->nkids, 2u);
  EXPECT_EQ(r->kids[0].opcode, TO_LET);
  EXPECT_TRUE(const_is(&r->kids[1], BETYPE_I4, 3));
  // A call keeps its arguments where they are.
  EXPECT_EQ(Make_Folded_Node(TO_CALL, var("f"), comma, nullptr), nullptr);
  Fold_Controls.comma_look_through = false;
}

TEST(Folding, RefoldTreeFoldsBottomUpAndReportsPurity) {
  start_routine();
  ND *t = Make_Node_2(OP_IMPY, Make_Node_2(OP_IADD, i4(2), i4(3), 1), i4(4), 1);
  // The tree is rewritten in place, so t itself is the constant (2 + 3) * 4 = 20 afterwards. The
  // result 1 says the tree has no effects; a call below makes it 0.
  EXPECT_EQ(Refold_Tree(t, 0), 1);
  EXPECT_TRUE(const_is(t, BETYPE_I4, 20));
  ND *call = Make_Node_2(TO_CALL, var("f"), i4(1), 1);
  EXPECT_EQ(Refold_Tree(Make_Node_2(TO_COMMA, call, i4(1), 1), 0), 0);
  // A dereference of an address goes away before its kids are visited.
  ND *x = var("x");
  ND *wrapped = Make_Node_2(OP_IADD, Make_Node_1(TO_DEREF, Make_Node_1(TO_ADDR, x, 1), 1), var("y"), 1);
  Refold_Tree(wrapped, 1);
  EXPECT_EQ(wrapped->kids[0].opcode, TK_ID);
}

TEST(Folding, RotateAndMaskOfConstants) {
  start_routine();
  // Rotating 0x12345678 left by 8 gives 0x34567812. Bits 24 to 31, counted from the most
  // significant, are the low byte 0x12.
  ND *r = Make_Refolded_Node_4(OP_RLINM, i4(0x12345678), i4(8), i4(24), i4(31));
  EXPECT_TRUE(const_is(r, BETYPE_I4, 0x12));
  // A mask that wraps (begin after end) keeps both ends.
  r = Make_Refolded_Node_4(OP_RLINM, i4(-1), i4(0), i4(30), i4(1));
  // Bits 30 and 31 give 0x3, bits 0 and 1 give 0xc0000000.
  EXPECT_TRUE(const_is(r, BETYPE_I4, (int32_t)0xc0000003u));
}

TEST(Folding, ComparisonsInvertAndMerge) {
  start_routine();
  EXPECT_EQ(Negate_Compare(OP_ILT, false), OP_IGE);
  EXPECT_EQ(Negate_Compare(OP_UGT, false), OP_ULE);
  EXPECT_EQ(Negate_Compare(OP_FLTDD, false), OP_FGEDD);
  {
    // Under this setting 0 reports that there is no inverse: with a NaN operand both < and >= are
    // false, so one is not the negation of the other.
    Ctrl_Setting edge(CTRL_fltedge, 1);
    EXPECT_EQ(Negate_Compare(OP_FLTDD, true), 0);
  }
  ND *x = var("x"), *y = var("y");
  ND *lt = Make_Node_2(OP_ILT, x, y, 1);
  ND *eq = Make_Node_2(OP_IEQ, x, y, 1);
  ND *gt = Make_Node_2(OP_IGT, x, y, 1);
  EXPECT_EQ(Merge_Compares(lt, eq, TO_CFOR)->opcode, OP_ILE);
  EXPECT_TRUE(const_is(Merge_Compares(lt, gt, TO_CFAND), BETYPE_I4, 0));
  EXPECT_EQ(Merge_Compares(lt, gt, TO_CFOR)->opcode, OP_INE);
  EXPECT_EQ(Merge_Compares(lt, Make_Node_2(OP_ULT, x, y, 1), TO_CFAND), nullptr);
  // Negating a conjunction negates both kids and exchanges the connective: !(x<y && x==y) becomes
  // x>=y || x!=y.
  ND *n = Negate_Condition(Make_Node_2(TO_CFAND, lt, eq, 1));
  ASSERT_EQ(n->opcode, TO_CFOR);
  EXPECT_EQ(n->kids[0].opcode, OP_IGE);
  EXPECT_EQ(n->kids[1].opcode, OP_INE);
  EXPECT_TRUE(const_is(Negate_Condition(i4(0)), BETYPE_I4, 1));
}

}  // namespace
