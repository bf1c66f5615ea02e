/*
 * Checks the opcode and base-type lookups against fixed numbers, names and properties. The tests
 * call the lookups directly, with no routine set up and no state passed between them.
 */
#include "com/ir/opcodes.h"

#include <gtest/gtest.h>

#include "com/ir/betype.h"

namespace {

TEST(Opcodes, NumbersAndNamesBind) {
  struct Case { int number; const char *name; };
  const Case cases[] = {{1, "TK_SID"},       {27, "TK_ARG"},        {105, "OP_IADD"},
                        {334, "OP_SEXT12"},  {447, "TO_TRY"},       {564, "OP_RLIMI"},
                        {675, "OP_FFLOATDS"}, {676, "OP_LAST"}};
  for (const Case &c : cases) EXPECT_STREQ(Op_Name(c.number), c.name);
  // A number past the table yields a formatted placeholder instead of a null name.
  EXPECT_STREQ(Op_Name(700), "<opcode 700>");
  EXPECT_EQ(OP_ILT + 5, OP_INE);
  EXPECT_EQ(OP_FLTDD - OP_FLTSS, 18);
}

// Zero means that the operands cannot be swapped. A nonzero partner must lead back to the opcode
// it came from, over the whole range up to OP_LAST.
TEST(Opcodes, CommutationIsItsOwnInverse) {
  for (int op = 1; op <= OP_LAST; ++op) {
    int c = Commute_Op(op);
    if (c) {
      EXPECT_EQ(Commute_Op(c), op) << Op_Name(op);
    }
  }
  EXPECT_EQ(Commute_Op(OP_ISUB), 0);
  // Swapping the operands turns the comparison round and also exchanges the mixed operand types,
  // SD to DS.
  EXPECT_EQ(Commute_Op(OP_FLESD), OP_FGEDS);
}

TEST(Opcodes, ExpressionOpcodes) {
  const int statements[] = {TK_ID, TO_NIL, TO_BLOCK, TO_CFAND, TO_LOGIF, TO_INLINE_CALL, TO_TRY, TO_BYTE16};
  for (int op : statements)
    EXPECT_FALSE(Is_Expr_Opcode(op)) << Op_Name(op);
  // OPCODE_NONE counts as an expression too.
  const int expressions[] = {OPCODE_NONE, TO_TAS_INT, TO_CALL, TO_RETURN, TO_JUST_EXPR, TO_LET, OP_IADD, TO_TAS_V16};
  for (int op : expressions)
    EXPECT_TRUE(Is_Expr_Opcode(op)) << Op_Name(op);
}

TEST(Opcodes, FixedResultTypes) {
  EXPECT_EQ(Fixed_Result_BETYPE(OP_FADDSDS), BETYPE_R4);
  EXPECT_EQ(Fixed_Result_BETYPE(OP_FLOATQUD), BETYPE_R16);
  EXPECT_EQ(Fixed_Result_BETYPE(OP_ZEXT28), BETYPE_U8);
  EXPECT_EQ(Fixed_Result_BETYPE(OP_UGE), BETYPE_I4);
  // Zero means that the opcode alone does not fix the type.
  EXPECT_EQ(Fixed_Result_BETYPE(OP_IADD), 0);
  EXPECT_EQ(Fixed_Result_BETYPE(TK_U16_CONST), BETYPE_V16);
}

TEST(BetypeTable, RowsAndNames) {
  EXPECT_EQ(BETYPE_Bytes(BETYPE_R16), 16);
  // R16 is aligned to half its size, unlike V16.
  EXPECT_EQ(BETYPE_Align_Bytes(BETYPE_R16), 8);
  EXPECT_EQ(BETYPE_Align_Bytes(BETYPE_V16), 16);
  EXPECT_FALSE(BETYPE_Is_Signed(BETYPE_U2));
  EXPECT_TRUE(BETYPE_Is_Float(BETYPE_R4));
  EXPECT_STREQ(Type_Code_Name(78), "FEYTPE_V_HPF");
  EXPECT_STREQ(Type_Code_Name(FETYPE_LAST), "FETYPE_LAST");
  EXPECT_STREQ(Type_Code_Name(92), "TYPE_92");
}

}  // namespace
