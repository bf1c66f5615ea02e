// Local optimisation by value numbers on hand-built blocks: what a block
// computes or loads again into a TN that still holds it goes, and nothing
// a store or call may have changed in between.
#include "cor/opt/local_opt.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"

namespace {

using namespace be_ir_test;

TN *reg_tn() { return New_TN(4, false, false); }

// t := first; between; t := first again.
enum Between { NOTHING, STORE, CALL, OPERAND_CHANGED };

struct Case {
  const char *what;
  int opcode;  // of the repeated instruction: OP_IADD or OP_LOAD
  Between between;
  int deleted;
};

TEST(LocalOptimize, RepeatedDefinitionsGoUnlessWhatTheyReadChanged) {
  set_up_vmx_target();
  const Case cases[] = {
      {"an addition repeated", OP_IADD, NOTHING, 1},
      {"an addition repeated after its operand changed", OP_IADD, OPERAND_CHANGED, 0},
      {"a load repeated", OP_LOAD, NOTHING, 1},
      // The load's result is an ordinary TN, as the SSA optimiser's
      // renamed definitions are: the store still makes it stale.
      {"a load repeated after a store", OP_LOAD, STORE, 0},
      {"a load repeated after a call", OP_LOAD, CALL, 0},
      {"an addition repeated after a store", OP_IADD, STORE, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Graph g(1);
    TN *t = reg_tn(), *p = reg_tn(), *q = reg_tn(), *zero = Gen_Lit_TN(0, 4);
    auto repeat = [&] { g.ins(0, c.opcode, t, p, c.opcode == OP_LOAD ? zero : q); };
    repeat();
    g.ins(0, OP_IADD, reg_tn(), t, Gen_Lit_TN(1, 4));
    switch (c.between) {
      case NOTHING: break;
      case STORE: {
        TN *s = reg_tn();
        s->flags |= TN_STORE | TN_DUMMY;
        INS *st = Gen_INS(3);
        st->opcode = OP_STORE;
        st->result = s;
        st->ops[0] = q;
        st->ops[1] = p;
        st->ops[2] = zero;
        Add_INS_To_BB(false, g.bb[0], st);
        break;
      }
      case CALL: g.ins(0, OP_CALL, reg_tn(), reg_tn()); break;
      case OPERAND_CHANGED: g.ins(0, OP_IADD, p, p, Gen_Lit_TN(4, 4)); break;
    }
    repeat();
    g.ins(0, OP_IADD, reg_tn(), t, Gen_Lit_TN(2, 4));
    g.ret(0);
    int before = 0, after = 0;
    for (INSCH *l = g.bb[0]->first; l; l = l == g.bb[0]->last ? nullptr : l->next) ++before;
    EXPECT_EQ(Local_Optimize_BB(g.bb[0]), c.deleted);
    for (INSCH *l = g.bb[0]->first; l; l = l == g.bb[0]->last ? nullptr : l->next) ++after;
    EXPECT_EQ(before - after, c.deleted);
  }
}

}  // namespace
