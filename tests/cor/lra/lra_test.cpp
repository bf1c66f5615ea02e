// The local register allocator on hand-built machine-instruction lists:
// values live across a call take preserved registers, a value whose last
// use copies it into a fixed register takes that register (and the copy
// goes), values bound on entry keep their register, and a value in a
// fixed register that is needed again after that register is taken for
// another value moves to a free one.
#include <gtest/gtest.h>

#include <memory>

#include "com/ir/cfg_graph.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/lra/lra.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

constexpr int MOP_ADD = 677, MOP_LI = 691, MOP_BL = 706;

struct Lra : testing::Test {
  BB *bb = nullptr;
  std::unique_ptr<Graph> graph;
  void SetUp() override {
    Init_Machine_Description();
    graph = std::make_unique<Graph>(1);
    bb = graph->bb[0];
    simple_mode = false;
    Init_Reg_Alloc_PU();
  }
  void TearDown() override { simple_mode = true; }
  CGINS *emit(int mop, TN *result, TN *a = nullptr, TN *b = nullptr) {
    TN *ops[2] = {a, b};
    CGINS *c = New_CGINS_Ops(mop, nullptr, result, result ? result->size : 4, false, b ? 2 : a ? 1 : 0, ops);
    c->origin = c;  // body code, not the block's exit
    Insert_CGINS(c, bb, nullptr, false);
    return c;
  }
  static TN *fixed(const char *name) {
    TN *t = New_TN(4, false, false);
    t->flags |= TN_PARM;
    t->reg = (int16_t)Reg_By_Name(name);
    return t;
  }
  static bool preserved(int r) { return r > 0 && (Reg_Row(r).usage & RU_PRESERVED); }
  bool in_block(const CGINS *x) {
    for (CGINS *c = BB_First_CGINS(bb); c; c = c->next)
      if (c == x) return true;
    return false;
  }
};

TEST_F(Lra, CallCrossingValuesTakePreservedRegistersAndArgumentsTheirOwn) {
  TN *a = New_TN(4, false, false), *b = New_TN(4, false, false), *c = New_TN(4, false, false);
  TN *r3 = fixed("r3");
  CGINS *la = emit(MOP_LI, a, Gen_Lit_TN(1, 4));
  CGINS *lb = emit(MOP_LI, b, Gen_Lit_TN(2, 4));
  CGINS *arg = emit(MOP_ADD, r3, b, b);  // b's last use puts it in r3
  CGINS *call = emit(MOP_BL, nullptr, Gen_Sym_Lit_TN("f", false));
  call->part_flags |= CGP_CALL_SITE;
  CGINS *use = emit(MOP_ADD, c, a, a);  // a lives across the call
  CG_LRA(bb);
  EXPECT_TRUE(preserved(la->regs[5]));
  EXPECT_EQ(use->regs[0], la->regs[5]);
  // Nothing else holds r3 between the argument and the call.
  EXPECT_NE(la->regs[5], Reg_By_Name("r3"));
  EXPECT_NE(lb->regs[5], 0);
  EXPECT_TRUE(in_block(arg));
  EXPECT_TRUE(reg_used[la->regs[5]]);
}

TEST_F(Lra, ValuesBoundOnEntryAndExitKeepTheirRegisters) {
  TN *g = New_TN(4, false, false), *h = New_TN(4, false, false), *x = New_TN(4, false, false);
  const int r5 = Reg_By_Name("r5"), r29 = Reg_By_Name("r29");
  Build_GRB(g, r5, bb, true, false);
  Build_GRB(h, r29, bb, false, true);
  CGINS *add = emit(MOP_ADD, x, g, g);
  CGINS *def = emit(MOP_ADD, h, x, g);
  CG_LRA(bb);
  EXPECT_EQ(add->regs[0], r5);
  EXPECT_EQ(def->regs[1], r5);
  EXPECT_EQ(def->regs[5], r29);
  // x may not take r5: g is read after x is defined.
  EXPECT_NE(add->regs[5], r5);
  EXPECT_EQ(def->regs[0], add->regs[5]);
}

TEST_F(Lra, FixedRegisterValueMovesWhenItsRegisterIsTakenAgain) {
  // p enters in r3 and is read after r3 is given a new value, itself
  // read later.
  TN *p = fixed("r3"), *r3 = fixed("r3"), *y = New_TN(4, false, false), *z = New_TN(4, false, false);
  const int reg3 = Reg_By_Name("r3");
  Build_GRB(p, reg3, bb, true, false);
  emit(MOP_LI, r3, Gen_Lit_TN(7, 4));
  CGINS *use = emit(MOP_ADD, y, p, p);
  emit(MOP_ADD, z, r3, y);
  CG_LRA(bb);
  // A copy ahead of the argument keeps p's value in another register.
  CGINS *first = BB_First_CGINS(bb);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CGINS_Operand_Reg(first, 0), reg3);
  const int moved = CGINS_Operand_Reg(first, 5);
  EXPECT_NE(moved, reg3);
  EXPECT_GT(moved, 0);
  EXPECT_EQ(CGINS_Operand_Reg(use, 0), moved);
  EXPECT_NE(CGINS_Operand_Reg(use, 5), reg3);
}

}  // namespace
