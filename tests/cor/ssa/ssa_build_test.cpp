// The SSA graph over a hand-built routine: kids lead to the definitions
// that reach each use, a phi stands for a TN where definitions meet, and
// the graph checks catch a kid that does not.
#include "cor/ssa/ssa_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"
#include "cor/ssa/ssa_check.h"
#include "cor/ssa/ssa_graph.h"

namespace {

using namespace be_ir_test;

// B0: x := 1; if x > 0 goto B1 else B2.  B1: x := x + 1; goto B3.
// B2: y := x + 2; goto B3.  B3: return x.
// (SSA block k is list block k - 1.)
struct Diamond {
  Graph g{4};
  TN *x = New_TN(4, false, false), *y = New_TN(4, false, false);
  TN *one = Gen_Lit_TN(1, 4), *two = Gen_Lit_TN(2, 4), *zero = Gen_Lit_TN(0, 4);
  Diamond() {
    g.ins(0, OP_COPY, x, one);
    g.logif(0, x, 3, zero, 1, 2);
    g.ins(1, OP_IADD, x, x, one);
    g.go(1, 3);
    g.ins(2, OP_IADD, y, x, two);
    g.go(2, 3);
    g.ret(3);
    g.bb[3]->ret[0] = x;
    ctxt.~SSA_Context();
    new (&ctxt) SSA_Context();
    ctxt.routine = "diamond";
    build_bb_info();
    build_nodes();
  }
  CNode *node(int block, int k) { return ctxt.blocks[(size_t)block].nodes[(size_t)k]; }
};

TEST(SsaBuild, KidsAreTheReachingDefinitionsWithAPhiAtTheJoin) {
  Diamond d;
  ASSERT_EQ(ssa_unsupported_reason(), nullptr);
  CNode *x0 = d.node(1, 0), *x1 = d.node(2, 0), *y = d.node(3, 0);
  EXPECT_EQ(d.node(2, 0)->kids[0], x0) << "x + 1 reads the first x";
  EXPECT_EQ(y->kids[0], x0);
  EXPECT_EQ(y->kids[1]->kind, NODE_LIT);
  EXPECT_EQ(ctxt.blocks[1].end->kids[0], x0) << "the branch reads x";
  CNode *ret = ctxt.blocks[4].end->kids[0];
  ASSERT_EQ(ret->kind, NODE_PHI);
  EXPECT_EQ(ret->tn, d.x);
  ASSERT_EQ(ret->kids.size(), 2u);
  EXPECT_EQ(ret->kids[0], x1) << "from B1";
  EXPECT_EQ(ret->kids[1], x0) << "from B2";
  EXPECT_TRUE(phi_needed(&ctxt.blocks[4], d.x->number));
  EXPECT_EQ(ctxt.blocks[4].phis.size(), 1u) << "y is never read at the join: no phi is made for it";
  verify_ssa("construction");
}

TEST(SsaBuildDeathTest, ChecksCatchAKidThatIsNotTheReachingDefinition) {
  EXPECT_DEATH(
      {
        Diamond d;
        // The return now claims to read only B1's x: B2's path is lost.
        CNode *phi = ctxt.blocks[4].end->kids[0];
        ctxt.blocks[4].end->kids[0] = phi->kids[0];
        phi->kids[0]->users.push_back(ctxt.blocks[4].end);
        phi->users.clear();
        verify_ssa("a broken edit");
      },
      "Internal Error: ssa_check");
}

// Nodes are made in pool blocks: each keeps its address and contents while
// more are made across many blocks, and clearing the graph gives the
// blocks back for the next user (the code generator's pools).
TEST(SsaBuild, NodesKeepTheirPlaceAcrossBlocksAndTheBlocksAreReused) {
  ctxt.pool.clear();
  ctxt.~SSA_Context();
  new (&ctxt) SSA_Context();
  constexpr int count = 3000;
  std::vector<CNode *> made;
  for (int i = 0; i < count; ++i) {
    CNode *n = new_node(NODE_LIT);
    n->kids.assign((size_t)(i % 5 + 1), nullptr);
    n->min = i;
    made.push_back(n);
  }
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(made[(size_t)i]->kind, NODE_LIT);
    ASSERT_EQ(made[(size_t)i]->min, i);
    ASSERT_EQ(made[(size_t)i]->kids.size(), (size_t)(i % 5 + 1));
    ASSERT_EQ(made[(size_t)i]->number, made[0]->number + i);
  }
  std::vector<CNode *> sorted = made;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i)
    ASSERT_GE((char *)sorted[i] - (char *)sorted[i - 1], (ptrdiff_t)sizeof(CNode)) << "nodes overlap";
  ctxt.pool.clear();
  CNode *again = new_node(NODE_PHI);
  EXPECT_NE(std::find(made.begin(), made.end(), again), made.end()) << "a released block is taken again";
  EXPECT_TRUE(again->kids.empty());
  ctxt.pool.clear();
}

}  // namespace
