/*
 * Checks how a tree's type is worked out and which conversion nodes are put around a tree to give
 * it another type. Most tests promote a variable and then look at the opcodes wrapped around it,
 * or ask for the type of a hand-built node. Types are often compared by pointer, so those checks
 * also rely on equal derived types being one shared record. The vector test first sets up its own
 * register types, and one test expects the process to die.
 */
#include "com/ir/tree_type.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "com/be_ir_test_env.h"
#include "com/ir/const_tree.h"

namespace {

using namespace be_ir_test;

// The variable exists only to carry a type into the conversion under test; each call makes a new
// symbol.
ND *var(const char *name, TY *ty) {
  ST *st = New_ST(0, 0);
  st->name = name;
  st->ty = ty;
  return Make_ID_Node(st);
}
ND *var(const char *name, int betype) { return var(name, BETYPE_TY(betype)); }

// The opcodes of a chain of one-kid conversions, outermost first.
std::vector<int> chain(const ND *t) {
  std::vector<int> ops;
  // The walk follows first kids only and ends at a leaf. TO_TAS has to stop it, because that
  // node's first kid is the type and the converted value is the second; its opcode is added after
  // the loop.
  while (t && t->nkids >= 1 && t->opcode != TO_TAS) {
    ops.push_back(t->opcode);
    t = &t->kids[0];
  }
  if (t && t->opcode == TO_TAS) ops.push_back(TO_TAS);
  return ops;
}

TEST(TreeType, ScalarPromotionsFollowTheTable) {
  start_routine();
  struct Case { int from, to; std::vector<int> ops; };
  // Read each list from right to left for the order of evaluation. I1 to U4 sign-extends the byte
  // and then copies the word as unsigned; R8 to U2 first truncates to an unsigned word and then
  // narrows it.
  const Case cases[] = {
      {BETYPE_I1, BETYPE_U4, {OP_COPY4Z, OP_SEXT14}},
      {BETYPE_R8, BETYPE_U2, {TO_TAS_L2, OP_TRUNCUSD}},
      {BETYPE_U1, BETYPE_I4, {OP_COPY4S, OP_ZEXT14}},
      {BETYPE_I4, BETYPE_R8, {OP_FLOATDS}},
      {BETYPE_U2, BETYPE_R4, {OP_FLOATSUS, OP_ZEXT24}},
      {BETYPE_I8, BETYPE_I1, {TO_TAS_I1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(BETYPE_Name(c.from)) + "->" + BETYPE_Name(c.to));
    ND *r = Promote_Type(var("x", c.from), BETYPE_TY(c.to));
    EXPECT_EQ(chain(r), c.ops);
    EXPECT_EQ(Tree_BETYPE(r), c.to);
  }
}

TEST(TreeType, ConstantsConvertAtOnce) {
  start_routine();
  // No conversion node may remain: the result is itself an I4 constant. Truncation is toward zero,
  // so -2.75 becomes -2, where rounding down would give -3.
  ND *r = Promote_Type(Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, -2.75)), BETYPE_TY(BETYPE_I4));
  TCON t;
  ASSERT_EQ(Is_Const_Node(r, &t), BETYPE_I4);
  EXPECT_EQ((int32_t)t.value[0], -2);
}

TEST(TreeType, PointersConvertThroughWordTypes) {
  start_routine();
  TY *pty = Make_Ptr_TY(BETYPE_TY(BETYPE_I4));
  ND *r = Promote_Type(var("p", pty), BETYPE_TY(BETYPE_U4));
  EXPECT_EQ(chain(r), (std::vector<int>{TO_TAS_LOG}));
  // The 8-byte value is first cut to a word by OP_COPY4S; the TO_TAS around it then supplies the
  // pointer type as its first kid.
  r = Promote_Type(var("l", BETYPE_I8), pty);
  ASSERT_EQ(r->opcode, TO_TAS);
  EXPECT_EQ(r->kids[0].ty, pty);
  EXPECT_EQ(r->kids[1].opcode, OP_COPY4S);
  EXPECT_EQ(Tree_TY(r), pty);
}

TEST(TreeType, VectorRegisterConversions) {
  start_routine();
  TY *vr_si = New_TY_Of_Kind(0, FETYPE_VR_SI, KIND_SCALAR);
  vr_si->betype = BETYPE_V16;
  vr_si->size = vr_si->align = 16;
  Set_FETYPE_TY(FETYPE_VR_SI, vr_si);
  // Copied only after element type, size and alignment are set, so the other vector types start
  // out with the same values.
  TY *vr_sc = Copy_TY(vr_si);
  Set_TY_FETYPE(vr_sc, FETYPE_VR_SC);
  Set_FETYPE_TY(FETYPE_VR_SC, vr_sc);
  TY *vr_ui = Copy_TY(vr_si);
  Set_TY_FETYPE(vr_ui, FETYPE_VR_UI);
  Set_FETYPE_TY(FETYPE_VR_UI, vr_ui);
  // An I2 value is sign-extended to a word and splatted.
  ND *r = Promote_Type(var("h", BETYPE_I2), vr_si);
  ASSERT_EQ(r->opcode, TO_TAS);
  EXPECT_EQ(r->kids[0].ty, vr_si);
  ASSERT_EQ(r->kids[1].opcode, OP_SCALARTOVECTOR);
  EXPECT_EQ(r->kids[1].kids[0].opcode, OP_SEXT24);
  // Bytes to words: a shift by 12 + 12, arithmetic for a signed target.
  ND *v = var("v", vr_sc);
  r = Promote_Type(v, vr_si);
  ASSERT_EQ(r->opcode, TO_TAS);
  EXPECT_EQ(r->kids[1].opcode, OP_VASHR);
  // The shift count is built as a vector add, 12 + 12 = 24, which brings the top byte of each word
  // down to the bottom.
  EXPECT_EQ(r->kids[1].kids[1].opcode, OP_VIADD);
  // The unsigned target takes the same bytes but needs zeros shifted in, hence the logical shift.
  r = Promote_Type(v, vr_ui);
  EXPECT_EQ(r->kids[1].opcode, OP_VLSHR);
}

TEST(TreeType, TypesOfStructureNodes) {
  start_routine();
  TY *i2 = BETYPE_TY(BETYPE_I2);
  TY *arr = Find_Derived_TY(i2, 10);
  ND *a = var("a", arr);
  ND *elt = Make_Node_2(TO_ARRAYELT, a, Make_Int_Const_Node(3, BETYPE_I4), 1);
  EXPECT_EQ(Tree_TY(elt), i2);
  ND *addr = Make_Node_1(TO_ADDR, a, 1);
  // Asking for the pointer type again must return the same record, or this pointer comparison
  // would fail.
  EXPECT_EQ(Tree_TY(addr), Make_Ptr_TY(arr));
  EXPECT_EQ(Tree_TY(Make_Node_1(TO_DEREF, addr, 1)), arr);
  ND *cmp = Make_Node_2(OP_ILT, var("x", BETYPE_I8), var("y", BETYPE_I8), 1);
  // A comparison yields a word, whatever the width of its operands.
  EXPECT_EQ(Tree_TY(cmp), BETYPE_TY(BETYPE_I4));
  ND *sum = Make_Node_2(OP_IADD, var("u", BETYPE_U8), var("w", BETYPE_U8), 1);
  EXPECT_EQ(Tree_BETYPE(sum), BETYPE_U8);
  ND *comma = Make_Node_2(TO_COMMA, var("x", BETYPE_I4), var("d", BETYPE_R8), 1);
  // A comma has the type of its last operand, here the R8 one.
  EXPECT_TRUE(Is_Float_Tree(comma));
  // A volatile member read through its structure.
  TY *s = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  FLD *f = Add_TY_Field(nullptr, s, BETYPE_TY(BETYPE_I4), FLD_FIELD, "m", 4);
  TY *vs = Unique_Volatile_TY(s);
  // The field's own type is plain I4; the volatility comes from the type of the object it is read
  // from.
  ND *mos = Make_Node_2(TO_MOS, var("o", vs), Make_FLD_Node(f), 1);
  EXPECT_TRUE(TY_is_volatile(Tree_TY(mos)));
  EXPECT_TRUE(Is_Volatile_Access(mos));
}

TEST(TreeType, OddSizedTNIsAnInternalError) {
  start_routine();
  TN *tn = New_TN(3, false, false);
  // The statement runs in a child process. Any end but a normal exit with status 0 is accepted, a
  // signal included, and the message must appear on its standard error.
  EXPECT_EXIT(Tree_TY(Make_TN_Node(tn)), [](int s) { return !(WIFEXITED(s) && WEXITSTATUS(s) == 0); },
              "Internal Error: tree_type");
}

TEST(TreeType, OpcodeOperandTypes) {
  int res, op1, op2;
  // The outputs are passed as result, second operand, first operand; swapping the last two would
  // go unnoticed by the compiler, since all are int pointers.
  EXPECT_EQ(Opcode_BETYPEs(OP_FADDSDS, &res, &op2, &op1), 1);
  EXPECT_EQ(res, BETYPE_R4);
  EXPECT_EQ(op1, BETYPE_R8);
  EXPECT_EQ(op2, BETYPE_R4);
  EXPECT_EQ(Opcode_BETYPEs(OP_TRUNCUDS, &res, &op2, &op1), 1);
  EXPECT_EQ(res, BETYPE_U8);
  EXPECT_EQ(op1, BETYPE_R4);
  EXPECT_EQ(Opcode_BETYPEs(OP_FLOATQUD, &res, &op2, &op1), 1);
  EXPECT_EQ(res, BETYPE_R16);
  EXPECT_EQ(op1, BETYPE_U8);
  EXPECT_EQ(Opcode_BETYPEs(OP_ZEXT28, &res, &op2, &op1), 1);
  EXPECT_EQ(op1, BETYPE_U2);
  EXPECT_EQ(res, BETYPE_U8);
  // A return of 0 does not mean that nothing was filled in: OP_ULT still reports its operand type.
  // For a call the result type is -1.
  EXPECT_EQ(Opcode_BETYPEs(OP_ULT, &res, &op2, &op1), 0);
  EXPECT_EQ(op1, BETYPE_U4);
  EXPECT_EQ(Opcode_BETYPEs(TO_CALL, &res, &op2, &op1), 0);
  EXPECT_EQ(res, -1);
}

TEST(TreeType, PromotedBinaryNodesWidenTheirOperands) {
  start_routine();
  // Both operands end up as U8, the wider type, so the signed byte is converted too.
  ND *r = Make_Promoted_Binary_Node(OP_IADD, var("b", BETYPE_I1), var("d", BETYPE_U8));
  ASSERT_EQ(r->opcode, OP_IADD);
  EXPECT_EQ(Tree_BETYPE(&r->kids[0]), BETYPE_U8);
  EXPECT_EQ(Tree_BETYPE(&r->kids[1]), BETYPE_U8);
  // Here the opcode asks for doubles: the R4 operand is widened and the integer is converted to
  // floating point.
  r = Make_Promoted_Binary_Node(OP_FADDDDD, var("f", BETYPE_R4), var("i", BETYPE_I4));
  EXPECT_EQ(r->kids[0].opcode, OP_FSTOD);
  EXPECT_EQ(r->kids[1].opcode, OP_FLOATDS);
}

}  // namespace
