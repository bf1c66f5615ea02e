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
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_graph.h"

namespace {

using namespace be_ir_test;

// The SSA graph of the routine the test built, in a fresh context.
void build_graph(const char *routine) {
  ctxt.~SSA_Context();
  new (&ctxt) SSA_Context();
  ctxt.routine = routine;
  build_bb_info();
  build_nodes();
}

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
    build_graph("diamond");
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

// One block: x := 1; x := 2; y := x + 1; x := 3; z := y + 1; return y.
// Edits keep each node's place and the block's last definition of every
// TN, which the searches for reaching definitions start from.
struct Straight {
  Graph g{1};
  TN *x = New_TN(4, false, false), *y = New_TN(4, false, false), *z = New_TN(4, false, false);
  TN *t = New_TN(4, false, false), *w = New_TN(4, false, false);
  Straight() {
    g.ins(0, OP_COPY, x, Gen_Lit_TN(1, 4));
    g.ins(0, OP_COPY, x, Gen_Lit_TN(2, 4));
    g.ins(0, OP_IADD, y, x, Gen_Lit_TN(1, 4));
    g.ins(0, OP_COPY, x, Gen_Lit_TN(3, 4));
    g.ins(0, OP_IADD, z, y, Gen_Lit_TN(1, 4));
    g.ret(0);
    g.bb[0]->ret[0] = y;
    build_graph("straight");
  }
  BB_Info *b() { return &ctxt.blocks[1]; }
  // A copy of a literal into `to`, its kid filled.
  CNode *place(CNode *n) {
    change_kid(n, 0, leaf_node(n->insch->ins->ops[0]));
    return n;
  }
  std::vector<int> order() {
    std::vector<int> v;
    for (CNode *n : b()->nodes) v.push_back(n->order);
    return v;
  }
};

TEST(SsaEdit, EditsKeepPlacesAndTheLastDefinitionOfEachTn) {
  Straight s;
  ASSERT_EQ(ssa_unsupported_reason(), nullptr);
  BB_Info *b = s.b();
  std::vector<CNode *> n = b->nodes;
  ASSERT_EQ(n.size(), 5u);
  ASSERT_EQ(n[2]->kids[0], n[1]);
  EXPECT_EQ(last_def_in_bb(b, s.x), n[3]);
  verify_ssa("construction");

  // The last x goes: the x before it is the last again.
  delete_insch_node(n[3]);
  EXPECT_EQ(last_def_in_bb(b, s.x), n[1]);
  EXPECT_EQ(s.order(), (std::vector<int>{0, 1, 2, 3}));
  verify_ssa("delete");

  // A sweep from the end deletes z and the first x; the list closes once.
  delete_insch_node_in_sweep(n[4]);
  delete_insch_node_in_sweep(n[0]);
  EXPECT_EQ(b->nodes.size(), 4u) << "freed nodes keep their places until the sweep ends";
  end_deletion_sweep(b);
  EXPECT_EQ(b->nodes, (std::vector<CNode *>{n[1], n[2]}));
  EXPECT_EQ(s.order(), (std::vector<int>{0, 1}));
  EXPECT_EQ(last_def_in_bb(b, s.x), n[1]);
  EXPECT_EQ(last_def_in_bb(b, s.z), nullptr) << "z is no longer defined in the block";
  verify_ssa("sweep");

  // New definitions: the one at the end is the last x, one placed before
  // y (into t) takes nothing from it.
  CNode *x4 = s.place(insert_at_end(b, new_copy_ins(s.x, Gen_Lit_TN(4, 4))));
  CNode *t5 = s.place(insert_before(n[2], new_copy_ins(s.t, Gen_Lit_TN(5, 4))));
  EXPECT_EQ(b->nodes, (std::vector<CNode *>{n[1], t5, n[2], x4}));
  EXPECT_EQ(s.order(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(last_def_in_bb(b, s.x), x4);
  EXPECT_EQ(last_def_in_bb(b, s.t), t5);
  verify_ssa("insert");

  // Renaming the last x hands x back to the definition before it.
  rename_result(x4, s.w);
  EXPECT_EQ(last_def_in_bb(b, s.x), n[1]);
  EXPECT_EQ(last_def_in_bb(b, s.w), x4);
  verify_ssa("rename");

  // An x placed first is not the last one; w moved to the start stays the
  // block's only w.
  CNode *x6 = s.place(insert_at_start(b, new_copy_ins(s.x, Gen_Lit_TN(6, 4))));
  EXPECT_EQ(last_def_in_bb(b, s.x), n[1]);
  move_to_start(x4, b);
  EXPECT_EQ(b->nodes, (std::vector<CNode *>{x4, x6, n[1], t5, n[2]}));
  EXPECT_EQ(s.order(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(last_def_in_bb(b, s.w), x4);
  verify_ssa("move");
}

// B0: x := 1; goto B1.  B1 .. B4: goto the next.  B5: return x. The
// searches remember their walks up the dominators: a definition placed on
// a walk remembered, or taken from where one ended, must be seen.
TEST(SsaBuild, RememberedWalksSeeDefinitionsPlacedAndTaken) {
  Graph g{6};
  TN *x = New_TN(4, false, false);
  g.ins(0, OP_COPY, x, Gen_Lit_TN(1, 4));
  for (int b = 0; b < 5; ++b) g.go(b, b + 1);
  g.ret(5);
  g.bb[5]->ret[0] = x;
  build_graph("chain");
  ASSERT_EQ(ssa_unsupported_reason(), nullptr);
  CNode *x1 = ctxt.blocks[1].nodes[0];
  BB_Info *last = &ctxt.blocks[6], *mid = &ctxt.blocks[3];
  EXPECT_EQ(reaching_def_above(x, last, false), x1);
  EXPECT_EQ(reaching_def_above(x, mid, false), x1);

  CNode *x2 = insert_at_end(mid, new_copy_ins(x, Gen_Lit_TN(2, 4)));
  change_kid(x2, 0, leaf_node(x2->insch->ins->ops[0]));
  EXPECT_EQ(reaching_def_above(x, last, false), x2) << "the walk passed B2 before it defined x";
  EXPECT_EQ(reaching_def_above(x, mid, false), x1) << "B2's own definition is below its start";
  EXPECT_EQ(reaching_def(last->end, x, false), x2);

  delete_insch_node(x2);
  EXPECT_EQ(reaching_def_above(x, last, false), x1) << "the walk ended at a definition that went";
  EXPECT_EQ(reaching_def_above(x, &ctxt.blocks[5], false), x1);
}

// A use list keeps its users in the order they came and takes out the
// first entry naming a user, as the plain list it replaced did, short or
// long (a long one goes through its index and squeezes its holes out).
TEST(SsaUseList, RemovalKeepsOrderAndTakesTheFirstEntry) {
  std::vector<CNode> nodes(300);
  for (size_t n : {5, 40, 300}) {
    Use_List list;
    std::vector<CNode *> model;
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int step = 0; step < 4000; ++step) {
      CNode *u = &nodes[next() % n];
      // Adds outnumber removals at first, then the list drains.
      if (next() % 100 < (step < 2000 ? 60u : 30u)) {
        list.push_back(u);
        model.push_back(u);
      } else {
        list.remove(u);
        auto it = std::find(model.begin(), model.end(), u);
        if (it != model.end()) model.erase(it);
      }
      ASSERT_EQ(list.size(), model.size()) << "size " << n << " step " << step;
      ASSERT_EQ(std::vector<CNode *>(list), model) << "size " << n << " step " << step;
    }
    Use_List copy = list;
    if (!model.empty()) copy.remove(model.front());
    EXPECT_EQ(std::vector<CNode *>(list), model) << "a copy is a list of its own";
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
  }
}

TEST(SsaEditDeathTest, ChecksCatchAStaleLastDefinition) {
  EXPECT_DEATH(
      {
        Straight s;
        s.b()->last_def[s.x->number] = s.b()->nodes[1];
        verify_ssa("a lost update");
      },
      "Internal Error: ssa_check");
}

}  // namespace
