// The simple allocator's global step on hand-built routines: which TNs get
// memory homes, where their reloads and stores go, and the bindings of the
// dedicated TNs.  The code generator's spill builders are stood in for by
// recorders that link marker instructions (reload: OP_LOAD, store:
// OP_STORE), so the block text shows their positions.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "com/ir/cfg_graph.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_services.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"

// Stand-ins for the code generator's ACIR spill builders (these definitions
// take the place of its placeholders).
void Insert_Spill_Reload(TN *tn, BB *bb, INSCH *before, ND *home) {
  INS *x = Gen_INS(1);
  x->opcode = OP_LOAD;
  x->result = tn;
  x->ops[0] = nullptr;
  x->source = home;
  Insert_INS(x, before, bb, before != nullptr, nullptr);
}
void Insert_Spill_Save(ND *home, TN *tn, INSCH *after, BB *bb, ND *) {
  INS *x = Gen_INS(1);
  x->opcode = OP_STORE;
  x->result = nullptr;
  x->ops[0] = tn;
  x->source = home;
  Insert_INS(x, after, bb, after == nullptr, nullptr);
}

namespace {

using namespace be_ir_test;

struct Detect : testing::Test {
  std::map<const TN *, std::string> names;
  void SetUp() override {
    Init_Machine_Description();
    Irb_TNs() = Irb_PU_TNs{};
  }
  void TearDown() override { Irb_TNs() = Irb_PU_TNs{}; }
  TN *named(const char *name, int size = 4) {
    TN *t = New_TN(size, false, false);
    names[t] = name;
    return t;
  }
  std::string tn(const TN *t) {
    if (!t) return "-";
    if (t->flags & TN_LIT) return (t->flags & TN_HAS_VALUE) ? "#" + std::to_string(t->value) : std::string("'") + t->sym + "'";
    auto it = names.find(t);
    return it != names.end() ? it->second : "t" + std::to_string(t->number);
  }
  // One line per instruction: "result = op operands".
  std::string text(BB *bb) {
    std::string s;
    for (INSCH *l = bb->first; l; l = l->next) {
      const INS *i = l->ins;
      if (i->opcode == OP_LOAD) s += "reload " + tn(i->result);
      else if (i->opcode == OP_STORE) s += "store " + tn(i->ops[0]);
      else {
        s += tn(i->result) + " = op";
        for (int k = 0; k < i->count; ++k)
          if (i->ops[k]) s += " " + tn(i->ops[k]);
      }
      s += "; ";
    }
    return s;
  }
};

TEST_F(Detect, ValuesCrossingBlocksLiveInMemory) {
  Graph g(3);
  TN *x = named("x"), *y = named("y"), *z = named("z"), *local = named("l");
  g.ins(0, OP_IADD, x, Gen_Lit_TN(1, 4), Gen_Lit_TN(2, 4));  // x defined in BB0
  g.ins(0, OP_IADD, local, x, x);                          // used locally: no reload
  g.go(0, 1);
  g.ins(1, OP_IADD, y, x, x);  // x read twice: one reload
  g.ins(1, OP_IADD, z, y, x);
  g.logif(1, z, 1, Gen_Lit_TN(0, 4), 2, 2);
  g.ins(2, OP_IADD, local, y, y);  // y reloaded here too
  g.ret(2);
  Global_Detection();
  EXPECT_EQ(text(g.bb[0]), "x = op #1 #2; store x; l = op x x; ");
  EXPECT_EQ(text(g.bb[1]), "reload x; y = op x x; store y; z = op y x; ");
  EXPECT_EQ(text(g.bb[2]), "reload y; l = op y y; ");
  EXPECT_NE(TN_Home(x), nullptr);
  EXPECT_NE(TN_Home(x), TN_Home(y));
  EXPECT_EQ(TN_Home(z), nullptr);  // local to its block (its exit reads it there)
  EXPECT_TRUE(simple_mode);
  EXPECT_EQ(g.bb[0]->number, 1);
  EXPECT_EQ(g.bb[2]->number, 3);
}

TEST_F(Detect, ExitTnsAreLoadedAtTheBlockEnd) {
  Graph g(2);
  TN *c = named("c"), *r = named("r");
  g.ins(0, OP_IADD, c, Gen_Lit_TN(1, 4), Gen_Lit_TN(2, 4));
  g.ins(0, OP_IADD, r, Gen_Lit_TN(3, 4), Gen_Lit_TN(4, 4));
  g.go(0, 1);
  g.logif(1, c, 1, r, 1, 1);  // only the exit reads c and r
  Global_Detection();
  EXPECT_EQ(text(g.bb[0]), "c = op #1 #2; store c; r = op #3 #4; store r; ");
  EXPECT_EQ(text(g.bb[1]), "reload c; reload r; ");
}

TEST_F(Detect, DedicatedTnsAreBoundInEveryBlockNotHomed) {
  Graph g(2);
  TN *sp = named("sp");
  sp->flags |= TN_PARM;
  sp->reg = (int16_t)Reg_By_Name("sp");
  Irb_TNs().stack = sp;
  TN *t = named("t");
  g.ins(0, OP_IADD, t, sp, Gen_Lit_TN(8, 4));
  g.go(0, 1);
  g.ins(1, OP_IADD, named("u"), sp, t);
  // The exception-region branch block: a VARGOTO on the stack pointer.
  g.bb[1]->kind = BB_VARGOTO;
  g.bb[1]->selector = sp;
  Global_Detection();
  for (BB *bb : g.bb) {
    GRB *b = GRB_Find(bb, sp);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->reg, Reg_By_Name("sp"));
    EXPECT_EQ(b->flags, GRB_LIVE_IN | GRB_LIVE_OUT);
  }
  EXPECT_EQ(TN_Home(sp), nullptr);
  EXPECT_EQ(text(g.bb[1]), "reload t; u = op sp t; ");  // no load for the selector
}

TEST_F(Detect, CallsMarkTheirBlocks) {
  Graph g(2);
  TN *t = named("t");
  g.ins(0, OP_CALL, t, Gen_Sym_Lit_TN("f", false), nullptr);
  g.go(0, 1);
  g.ins(1, OP_CALL, named("u"), Gen_Sym_Lit_TN(".i4.asm.", false), nullptr);  // inline asm
  g.ret(1);
  bool saved = asm_regs_mode;
  asm_regs_mode = false;
  Global_Detection();
  EXPECT_TRUE(g.bb[0]->flags & BBF_UNLIKELY);
  EXPECT_FALSE(g.bb[1]->flags & BBF_UNLIKELY);
  asm_regs_mode = saved;
}

}  // namespace
