// Folding of constant-controlled permute chains on hand-built routines:
// a chain folds into one permute of its source, or into a copy when every
// byte returns to its place, or into a constant; a source whose register
// is written again between the inner permute and the outer one is not
// read at the outer one.
#include "cor/ssa/ssa_vector_opts.h"

#include <gtest/gtest.h>

#include "com/be_ir_test_env.h"
#include "com/driver/opt_gate.h"
#include "com/ir/acir.h"
#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_check.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_permutes.h"

namespace {

using namespace be_ir_test;

Vec_Bytes reversed() {
  Vec_Bytes c{};
  for (int i = 0; i < 16; ++i) c[(size_t)i] = (uint8_t)(15 - i);
  return c;
}

// Word 0 of the first vector, word 0 of the second, word 1 of the first,
// word 1 of the second.
Vec_Bytes merge_high_words() {
  return {0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23};
}

struct Routine {
  Graph g{1};
  TN *vec() { return New_TN(16, false, true); }
  INS *perm(TN *result, TN *x, TN *y, const Vec_Bytes &control) {
    INS *p = Gen_INS(3);
    p->opcode = OP_VPERM;
    p->result = result;
    p->ops[0] = x;
    p->ops[1] = y;
    p->ops[2] = vector_literal_tn(control);
    Add_INS_To_BB(false, g.bb[0], p);
    return p;
  }
  void vector_literal(TN *result, TN *value) {
    INS *l = Gen_INS(1);
    l->opcode = OP_VLDLIT;
    l->result = result;
    l->ops[0] = value;
    Add_INS_To_BB(false, g.bb[0], l);
  }
  // Builds the graph of the routine returning `r` and runs the step.
  CNode *optimise(TN *r) {
    g.ret(0);
    g.bb[0]->ret[0] = r;
    ctxt.~SSA_Context();
    new (&ctxt) SSA_Context();
    ctxt.routine = "vector";
    ctxt.level = 6;
    gate = Gate_State{};
    gate.level = 6;
    build_disable_set();
    build_bb_info();
    build_nodes();
    EXPECT_EQ(ssa_unsupported_reason(), nullptr);
    vector_optimisations();
    verify_ssa("vector_optimisations");
    return ctxt.blocks[1].end->kids[0];
  }
};

class SsaVectorOpts : public ::testing::Test {
 protected:
  void SetUp() override { Start_Opt_Counter(); }
};

TEST_F(SsaVectorOpts, SplatOfSplatReadsTheSourceOnce) {
  Routine r;
  TN *a = r.vec(), *t = r.vec(), *s = r.vec();
  r.g.ins(0, OP_VUADD, a, r.vec(), r.vec());
  r.perm(t, a, a, splat_control(4, 1));
  r.perm(s, t, t, splat_control(4, 3));
  CNode *end = r.optimise(s);
  ASSERT_EQ(end->opcode, OP_VPERM);
  EXPECT_EQ(end->kids[0]->tn, a);
  EXPECT_EQ(end->kids[1]->tn, a);
  Vec_Bytes control;
  ASSERT_TRUE(node_vector_bytes(end->kids[2], control));
  EXPECT_EQ(control, splat_control(4, 1)) << "lane 3 of a splat of lane 1 is lane 1";
}

TEST_F(SsaVectorOpts, ASourceWrittenAgainIsNotReadAfterwards) {
  Routine r;
  TN *a = r.vec(), *t = r.vec(), *s = r.vec();
  r.g.ins(0, OP_VUADD, a, r.vec(), r.vec());
  r.perm(t, a, a, splat_control(4, 1));
  r.g.ins(0, OP_VUADD, a, a, a);
  r.perm(s, t, t, splat_control(4, 3));
  CNode *end = r.optimise(s);
  ASSERT_EQ(end->opcode, OP_VPERM);
  EXPECT_EQ(end->kids[0]->tn, t) << "the second a is not the a the splat read";
}

TEST_F(SsaVectorOpts, ReversedTwiceIsACopyAndConstantsFold) {
  Routine r;
  TN *a = r.vec(), *t = r.vec(), *s = r.vec();
  r.g.ins(0, OP_VUADD, a, r.vec(), r.vec());
  r.perm(t, a, a, reversed());
  r.perm(s, t, t, reversed());
  CNode *end = r.optimise(s);
  EXPECT_EQ(end->opcode, OP_COPY);
  EXPECT_EQ(end->kids[0]->tn, a);

  Routine k;
  TN *l1 = k.vec(), *l2 = k.vec(), *m = k.vec();
  k.vector_literal(l1, Gen_Lit_TN(0x01020304, 4));
  k.vector_literal(l2, vector_literal_tn(shift_control(16)));
  k.perm(m, l1, l2, merge_high_words());
  end = k.optimise(m);
  ASSERT_EQ(end->opcode, OP_VLDLIT);
  Vec_Bytes bytes;
  ASSERT_TRUE(node_vector_bytes(end, bytes));
  const Vec_Bytes want = {1, 2, 3, 4, 16, 17, 18, 19, 1, 2, 3, 4, 20, 21, 22, 23};
  EXPECT_EQ(bytes, want);
}

}  // namespace
