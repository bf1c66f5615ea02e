// The global optimiser's flowgraph checks, the unsafe-instruction query
// and constant propagation's branch folding on hand-built routines.
#include "cor/opt/opt_flowgraph.h"

#include <gtest/gtest.h>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"
#include "cor/opt/const_prop.h"

namespace {

using namespace be_ir_test;

std::vector<int32_t> succ(int32_t b) { return OFG.succs[(size_t)b]; }

TEST(OptFlowgraph, EdgesDummiesAndChecks) {
  // 1: LOGIF with both targets 2 becomes a GOTO with one edge; 2 -> 3
  // returns; the dummy entry leads to the entry block, RETURN to the exit.
  Graph g(3);
  TN *x = New_TN(4, false, false);
  g.logif(0, x, 1, x, 1, 1);
  g.go(1, 2);
  g.ret(2);
  const int32_t n = Opt_Alloc_Flowgraph();
  ASSERT_EQ(n, 3);
  EXPECT_EQ(Check_Flowgraph(n), -1);
  EXPECT_EQ(g.bb[0]->kind, BB_GOTO);
  EXPECT_EQ(succ(0), std::vector<int32_t>{1});
  EXPECT_EQ(succ(1), std::vector<int32_t>{2});
  EXPECT_EQ(succ(3), std::vector<int32_t>{4});
  EXPECT_FALSE(OFG.exitless);
  EXPECT_TRUE(Flowgraph_Is_Connected());
  Build_DFS_List();
  EXPECT_EQ(OFG.dfs, (std::vector<int32_t>{1, 2, 3}));
  Opt_Free_Flowgraph();
}

TEST(OptFlowgraph, FailuresTheDriverReports) {
  {
    // No entry mark: the edge 0 -> 1 is added. A loop without RETURN
    // answers -1 and stays exit-less.
    Graph g(2);
    g.bb[0]->flags &= ~BBF_ENTRY;
    g.go(0, 1);
    g.go(1, 0);
    const int32_t n = Opt_Alloc_Flowgraph();
    EXPECT_EQ(Check_Flowgraph(n), -1);
    EXPECT_EQ(succ(0), std::vector<int32_t>{1});
    EXPECT_TRUE(OFG.exitless);
    Opt_Free_Flowgraph();
  }
  {
    // A block of kind 0 is named, even the first; a block nothing reaches
    // leaves the flowgraph disconnected.
    Graph g(1);
    EXPECT_EQ(Check_Flowgraph(Opt_Alloc_Flowgraph()), 1);
    Opt_Free_Flowgraph();
  }
  {
    Graph g(3);
    g.go(0, 2);
    g.ret(1);
    g.ret(2);
    EXPECT_EQ(Check_Flowgraph(Opt_Alloc_Flowgraph()), -1);
    EXPECT_FALSE(Flowgraph_Is_Connected());
    Opt_Free_Flowgraph();
  }
}

TEST(OptFlowgraph, UnsafeInstructions) {
  start_routine();
  INS *div = Gen_INS(2);
  div->opcode = OP_IDIV;
  div->ops[0] = New_TN(4, false, false);
  div->ops[1] = Gen_Lit_TN(0, 4);
  EXPECT_EQ(Is_Unsafe_INS(OP_IDIV, div, nullptr), 1);
  div->ops[1] = Gen_Lit_TN(3, 4);
  EXPECT_EQ(Is_Unsafe_INS(OP_IDIV, div, nullptr), 0);
  div->ops[1] = New_TN(4, false, false);
  EXPECT_EQ(Is_Unsafe_INS(OP_UMOD, div, nullptr), 1);
  EXPECT_EQ(Is_Unsafe_INS(OP_IADD, div, nullptr), 0);
  EXPECT_EQ(Is_Unsafe_INS(OP_NULLCHK, nullptr, nullptr), 1);
}

TEST(ConstProp, BranchOnATnAgainstItselfBecomesAJump) {
  // x == x holds, x < x does not (relation 4 is "<"); the other target
  // loses its edge and, left without predecessors, is deleted.
  for (int cond : {1, 4}) {
    SCOPED_TRACE(cond);
    Graph g(3);
    TN *x = New_TN(4, false, false);
    TN *k = New_TN(4, false, false);
    g.ins(0, OP_ILDLIT, k, Gen_Lit_TN(7, 4));
    g.logif(0, x, cond, x, 1, 2);
    g.ret(1);
    g.ret(2);
    Check_Flowgraph(Opt_Alloc_Flowgraph());
    Build_DFS_List();
    EXPECT_EQ(Glob_Const_Prop(1, 1, 0), 1);
    EXPECT_EQ(g.bb[0]->kind, BB_GOTO);
    EXPECT_EQ(g.bb[0]->target, g.bb[cond == 1 ? 1 : 2]);
    EXPECT_TRUE(OFG.deleted[cond == 1 ? 3 : 2]);
    Opt_Free_Flowgraph();
  }
}

}  // namespace
