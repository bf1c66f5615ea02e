// The simple per-block binder on hand-built machine-instruction lists:
// registers follow the values from their last use up to their definition,
// values live at once get distinct registers, values live across a call
// stay in registers the call preserves, and fixed registers are left alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/ir/cfg_graph.h"
#include "cor/cg/cgins.h"
#include "cor/ra/ra.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

constexpr int MOP_ADD = 677, MOP_LI = 691, MOP_BL = 706;

struct SimpleBind : testing::Test {
  BB *bb = nullptr;
  std::unique_ptr<Graph> graph;
  void SetUp() override {
    Init_Machine_Description();
    graph = std::make_unique<Graph>(1);
    bb = graph->bb[0];
    simple_mode = true;
  }
  CGINS *emit(int mop, TN *result, TN *a = nullptr, TN *b = nullptr) {
    TN *ops[2] = {a, b};
    CGINS *c = New_CGINS_Ops(mop, nullptr, result, result ? result->size : 4, false, b ? 2 : a ? 1 : 0, ops);
    Insert_CGINS(c, bb, nullptr, false);
    return c;
  }
  static bool preserved(int r) { return r > 0 && (Reg_Row(r).usage & RU_PRESERVED); }
};

TEST_F(SimpleBind, ValuesLiveAtOnceGetDistinctPreservedRegisters) {
  TN *a = New_TN(4, false, false), *b = New_TN(4, false, false), *c = New_TN(4, false, false);
  TN *d = New_TN(8, false, false), *f = New_TN(8, true, false);
  TN *r3 = New_TN(4, false, false);
  r3->flags |= TN_PARM;
  r3->reg = (int16_t)Reg_By_Name("r3");
  CGINS *la = emit(MOP_LI, a, Gen_Lit_TN(1, 4));
  CGINS *lb = emit(MOP_LI, b, Gen_Lit_TN(2, 4));
  CGINS *call = emit(MOP_BL, r3, Gen_Sym_Lit_TN("f", false));
  call->part_flags |= CGP_CALL_SITE;
  CGINS *add = emit(MOP_ADD, c, a, b);       // a and b live across the call
  CGINS *wide = emit(MOP_ADD, d, c, r3);     // r3 stays as bound
  CGINS *fl = emit(MOP_ADD, f, f, f);        // read before any definition
  (void)fl;
  EXPECT_EXIT(CG_LRA(bb), testing::ExitedWithCode(4), "values live into a block");
  // Without the stray read the block binds.
  Remove_CGINS(bb, fl, false);
  CG_LRA(bb);
  int ra = la->regs[5], rb = lb->regs[5];
  EXPECT_TRUE(preserved(ra));
  EXPECT_TRUE(preserved(rb));
  EXPECT_NE(ra, rb);
  EXPECT_EQ(add->regs[0], ra);
  EXPECT_EQ(add->regs[1], rb);
  EXPECT_EQ(wide->regs[0], add->regs[5]);
  EXPECT_EQ(wide->regs[1], 0);  // the writer prints the bound register
  EXPECT_EQ(call->regs[5], 0);
  EXPECT_TRUE(preserved(wide->regs[5]));  // a value nothing reads still gets one
  EXPECT_TRUE(reg_used[ra]);
  EXPECT_TRUE(reg_used[Reg_By_Name("r3")]);
}

TEST_F(SimpleBind, RegistersAreReusedAfterTheDefinitionAndFilesAreSeparate) {
  TN *x = New_TN(4, false, false), *y = New_TN(4, false, false);
  TN *f = New_TN(8, true, false), *g = New_TN(8, true, false);
  CGINS *lx = emit(MOP_LI, x, Gen_Lit_TN(1, 4));
  CGINS *ly = emit(MOP_ADD, y, x, x);  // x dies here: y may take its register
  CGINS *lf = emit(MOP_ADD, f, y, y);
  CGINS *lg = emit(MOP_ADD, g, f, f);
  CG_LRA(bb);
  EXPECT_EQ(lx->regs[5], ly->regs[0]);
  EXPECT_EQ(ly->regs[5], lx->regs[5]);
  std::string fname = Reg_Name(lf->regs[5]);
  EXPECT_EQ(fname[0], 'f');
  EXPECT_GE(std::stoi(fname.substr(1)), 14);
  EXPECT_EQ(lg->regs[0], lf->regs[5]);
}

}  // namespace
