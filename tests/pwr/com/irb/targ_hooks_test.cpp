// The PowerPC answers to the IR builder's target questions.
#include "pwr/com/irb/targ_hooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "com/be_ir_test_env.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb_entry.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

struct TargHooks : ::testing::Test {
  void SetUp() override {
    Targ_GPR64 = 1;
    Targ_Vector = 1;
    Init_Machine_Description();
    MD_Processor_Mask = 0x600;
    start_routine();
  }
};

TEST_F(TargHooks, ImmediatesOfOperatorsAndCompares) {
  struct Case {
    int op;
    int32_t v;
    bool fits;
  } cases[] = {
      {OP_IADD, 32767, true},       {OP_IADD, 32768, false},     {OP_ISUB, 32768, true},
      {OP_ISUB, -32768, false},     {OP_ULT, -1, false},         {OP_ILT, -1, true},
      {OP_BAND, 0x00ff0000, true},  {OP_BAND, 0x00ff00ff, false}, {OP_BOR, 0x7fff0000, true},
      {OP_BOR, (int32_t)0x80000000, false}, {OP_BOR, 4660, true}, {OP_LSHL, 63, true},
      {OP_LSHL, 64, false},         {OP_LSHL, -1, false},        {OP_ILDLIT, (int32_t)0x80000000, true},
      {OP_LEAD0, 0, false},
  };
  for (const Case &c : cases) EXPECT_EQ(Targ_Imm_Fits_Op(c.op, c.v), c.fits) << Op_Name(c.op) << " " << c.v;
  EXPECT_FALSE(Targ_Imm_Fits_Compare(8, 40000));
  EXPECT_TRUE(Targ_Imm_Fits_Compare(1, -5));
}

std::string c_text(const ND *n) {
  return capture_stream([n](std::FILE *f) { Print_Expr_C(f, n, 0); });
}

TEST_F(TargHooks, VectorOperationsTheUnitLacksGoElementByElement) {
  // The front end's vector int type.
  TY *vi = New_TY_Of_Kind(0, FETYPE_V_SI, KIND_SCALAR);
  vi->betype = BETYPE_V16;
  vi->size = vi->align = 16;
  ND *a = Gen_Radical_Var(vi), *b = Gen_Radical_Var(vi);
  ND *t = Targ_Specific_Make_Btree_Line(vi, OP_IMPY, a, b);
  ASSERT_EQ(t->opcode, TO_COMMA);
  // Two stores into the temporaries, four element products, the value.
  ASSERT_EQ(t->nkids, 7u) << c_text(t);
  const ND *last = Kid(t, 6);
  ASSERT_EQ(last->opcode, TK_ID);
  // The result lives in the first temporary, which is a's copy.
  const ND *first_store = Kid(t, 0);
  EXPECT_EQ(first_store->opcode, TO_LET);
  for (int i = 2; i < 6; ++i) {
    const ND *let = Kid(t, i);
    ASSERT_EQ(let->opcode, TO_LET);
    EXPECT_EQ(Kid(let, 1)->opcode, OP_IMPY) << c_text(let);
  }
  // A vector by a scalar: one temporary; the scalar goes into every element.
  ND *s = Gen_Radical_Var(BETYPE_TY(BETYPE_I4));
  ND *u = Targ_Specific_Make_Btree_Line(vi, OP_IDIV, Copy_Node(a), s);
  ASSERT_EQ(u->nkids, 6u) << c_text(u);
  // Two scalars: one splat of the scalar result.
  ND *w = Targ_Specific_Make_Btree_Line(vi, OP_IMPY, Copy_Node(s), Gen_Radical_Var(BETYPE_TY(BETYPE_I4)));
  EXPECT_EQ(w->opcode, OP_SCALARTOVECTOR) << c_text(w);
  // The temporaries are the routine's own: forgotten when the next starts.
  ST *tmp = last->st;
  EXPECT_EQ(Kid(u, 5)->st, tmp);
  Reset_Target_Config();
  ND *x = Targ_Specific_Make_Btree_Line(vi, OP_IMPY, Copy_Node(a), Copy_Node(b));
  EXPECT_NE(Kid(x, 6)->st, tmp);
}

}  // namespace
