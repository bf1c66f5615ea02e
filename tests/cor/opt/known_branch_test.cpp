// Tests of a TN against zero decided by the paths that reach them, on
// hand-built graphs.
#include "cor/opt/known_branch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"

namespace {

using namespace be_ir_test;

constexpr int EQ = 1, NE = 2, GT = 3, LE = 6;

TN *reg_tn() { return New_TN(4, false, false); }
TN *zero() { return Gen_Lit_TN(0, 4); }

// Where control goes from the block: its GOTO target, or null while it
// still branches both ways.
const BB *decided(const BB *b) { return b->kind == BB_GOTO ? b->target : nullptr; }

// Block 0 tests x against zero (cond0), block 1 is its true arm and tests
// x again (cond1); block 2 and 3 are the second test's arms, block 4 the
// join.  `between` is what block 1 does to x before its test.
enum Between { NOTHING, LITERAL_5, LITERAL_0, COPY_INTO, OTHER_RESULT };

struct Shape {
  const char *what;
  int cond0, cond1;
  Between between;
  int expect;  // index of the block the second test goes to, -1 undecided
};

TEST(KnownBranches, ZeroTestsDecidedByTheEdgeThatReachesThem) {
  const Shape shapes[] = {
      {"x != 0 on the way in: x == 0 is false", NE, EQ, NOTHING, 3},
      {"x == 0 on the way in: x == 0 is true", EQ, EQ, NOTHING, 2},
      {"x == 0 on the way in: x != 0 is false", EQ, NE, NOTHING, 3},
      {"x > 0 on the way in: x != 0 is true", GT, NE, NOTHING, 2},
      {"the false edge of x > 0 says nothing", LE, NE, NOTHING, -1},
      {"x = 5 in between: x == 0 is false", EQ, EQ, LITERAL_5, 3},
      {"x = 0 in between: x != 0 is false", NE, NE, LITERAL_0, 3},
      {"a register copy into x in between", NE, EQ, COPY_INTO, -1},
      {"x computed in between", NE, EQ, OTHER_RESULT, -1},
  };
  for (const Shape &s : shapes) {
    SCOPED_TRACE(s.what);
    Graph g(5);
    for (int i = 0; i < 5; ++i) g.keep(i);
    TN *x = reg_tn();
    g.work(0);
    g.work(1);
    switch (s.between) {
      case NOTHING: break;
      case LITERAL_5: g.ins(1, OP_ILDLIT, x, Gen_Lit_TN(5, 4)); break;
      case LITERAL_0: g.ins(1, OP_ILDLIT, x, Gen_Lit_TN(0, 4)); break;
      case COPY_INTO: g.ins(1, OP_REGCOPY, reg_tn(), reg_tn(), x); break;
      case OTHER_RESULT: g.ins(1, OP_IADD, x, reg_tn(), Gen_Lit_TN(1, 4)); break;
    }
    g.work(2);
    g.work(3);
    g.work(4);
    g.logif(0, x, s.cond0, zero(), 1, 4);
    g.logif(1, x, s.cond1, zero(), 2, 3);
    g.go(2, 4);
    g.go(3, 4);
    g.ret(4);
    Simplify_Known_Branches();
    EXPECT_EQ(decided(g.bb[1]), s.expect < 0 ? nullptr : g.bb[(size_t)s.expect]);
    EXPECT_EQ(g.bb[0]->kind, BB_LOGIF) << "the first test has nothing to go on";
  }
}

TEST(KnownBranches, PathsThatDisagreeOrLoopBackDecideNothing) {
  // Two ways into the test: one knows x is zero, the other that it is not.
  {
    Graph g(5);
    for (int i = 0; i < 5; ++i) g.keep(i);
    for (int i = 0; i < 5; ++i) g.work(i);
    TN *x = reg_tn();
    g.logif(0, x, EQ, zero(), 1, 2);
    g.go(1, 2);
    g.logif(2, x, EQ, zero(), 3, 4);
    g.go(3, 4);
    g.ret(4);
    Simplify_Known_Branches();
    EXPECT_EQ(g.bb[2]->kind, BB_LOGIF);
  }
  // The routine's entry block is a loop head: the back edge knows x is
  // zero, but the call from outside does not.
  {
    Graph g(3);
    for (int i = 0; i < 3; ++i) g.keep(i);
    for (int i = 0; i < 3; ++i) g.work(i);
    TN *x = reg_tn();
    g.logif(0, x, EQ, zero(), 1, 2);
    g.logif(1, x, EQ, zero(), 0, 2);
    g.ret(2);
    Simplify_Known_Branches();
    EXPECT_EQ(g.bb[0]->kind, BB_LOGIF);
    EXPECT_EQ(decided(g.bb[1]), g.bb[0]) << "inside the loop x == 0 still holds";
  }
  // A loop head reached from a test that knows x is non-zero and from the
  // loop's own body, which changes x.
  {
    Graph g(4);
    for (int i = 0; i < 4; ++i) g.keep(i);
    for (int i = 0; i < 4; ++i) g.work(i);
    TN *x = reg_tn();
    g.logif(0, x, NE, zero(), 1, 3);
    g.logif(1, x, NE, zero(), 2, 3);
    g.ins(2, OP_ISUB, x, x, Gen_Lit_TN(1, 4));
    g.go(2, 1);
    g.ret(3);
    Simplify_Known_Branches();
    EXPECT_EQ(g.bb[1]->kind, BB_LOGIF);
  }
}

TEST(KnownBranches, MemoryAndFloatingTestsAreLeftAlone) {
  for (uint32_t flag : {TN_LOAD, TN_FLOAT, TN_VOLATILE}) {
    SCOPED_TRACE(flag);
    Graph g(5);
    for (int i = 0; i < 5; ++i) g.keep(i);
    for (int i = 0; i < 5; ++i) g.work(i);
    TN *x = reg_tn();
    x->flags |= flag;
    g.logif(0, x, NE, zero(), 1, 4);
    g.logif(1, x, EQ, zero(), 2, 3);
    g.go(2, 4);
    g.go(3, 4);
    g.ret(4);
    Simplify_Known_Branches();
    EXPECT_EQ(g.bb[1]->kind, BB_LOGIF);
  }
}

// An arm that is an empty block making the same test is jumped over.
TEST(KnownBranches, EmptyRepeatedTestsAreSkipped) {
  Graph g(5);
  for (int i = 0; i < 5; ++i) g.keep(i);
  g.work(0);
  g.work(2);
  g.work(3);
  g.work(4);
  TN *x = reg_tn();
  g.logif(0, x, GT, zero(), 1, 4);
  g.logif(1, x, GT, zero(), 2, 3);  // empty
  g.go(2, 4);
  g.go(3, 4);
  g.ret(4);
  Simplify_Known_Branches();
  EXPECT_EQ(g.bb[0]->target, g.bb[2]);
  EXPECT_EQ(g.bb[0]->false_target, g.bb[4]);
}

// Random graphs over one register x, run by a small interpreter before and
// after the pass for several inputs: the blocks' marks are met in the same
// order and the routine ends the same way.
struct Trace {
  std::vector<int32_t> marks;
  bool returned = false;
};

constexpr int STEP_LIMIT = 300;
constexpr size_t MARK_LIMIT = 40;

bool holds(int cond, int32_t v) {
  switch (cond) {
    case 1: return v == 0;
    case 2: return v != 0;
    case 3: return v > 0;
    case 4: return v < 0;
    case 5: return v >= 0;
    case 6: return v <= 0;
    default: ADD_FAILURE() << "condition " << cond; return false;
  }
}

Trace interpret(const TN *x, int32_t input) {
  Trace t;
  int32_t v = input;
  const BB *b = PU().first_bb;
  for (int step = 0; b && step < STEP_LIMIT && t.marks.size() < MARK_LIMIT; ++step) {
    for (const INSCH *l = b->first; l; l = l->next) {
      const INS *ins = l->ins;
      if (ins->opcode == OP_ILDLIT && ins->result == x) v = ins->ops[0]->value;
      else if (ins->opcode == OP_ISUB && ins->result == x) v -= 1;
      else if (ins->opcode == 0) t.marks.push_back(ins->number);
    }
    switch (b->kind) {
      case BB_GOTO: b = b->target; break;
      case BB_LOGIF:
        EXPECT_EQ(b->left, x);
        b = holds(b->cond, v) ? b->target : b->false_target;
        break;
      case BB_RETURN: t.returned = true; return t;
      default: ADD_FAILURE() << "block kind " << b->kind; return t;
    }
  }
  return t;
}

TEST(KnownBranches, RandomGraphsKeepEveryPath) {
  std::mt19937 rng(2024);
  auto pick = [&](int n) { return (int)(rng() % (uint32_t)n); };
  const int32_t inputs[] = {0, 1, -1, 5};
  int folded = 0;
  for (int round = 0; round < 400; ++round) {
    const int n = 3 + pick(8);
    Graph g(n);
    TN *x = reg_tn();
    for (int i = 0; i < n; ++i) {
      if (pick(10) < 7) {
        INS *mark = Gen_INS(0);
        mark->number = round * 100 + i;
        Add_INS_To_BB(false, g.bb[(size_t)i], mark);
      }
      switch (pick(6)) {
        case 0: g.ins(i, OP_ILDLIT, x, Gen_Lit_TN(pick(3) - 1, 4)); break;
        case 1: g.ins(i, OP_ISUB, x, x, Gen_Lit_TN(1, 4)); break;
        default: break;
      }
      const int shape = i == n - 1 ? 0 : pick(10);
      if (shape == 0) g.ret(i);
      else if (shape < 4) g.go(i, pick(n));
      else g.logif(i, x, 1 + pick(6), zero(), pick(n), pick(n));
    }
    std::vector<Trace> before;
    for (int32_t in : inputs) before.push_back(interpret(x, in));
    int logifs = 0;
    for (BB *b = PU().first_bb; b; b = b->next) logifs += b->kind == BB_LOGIF;
    Simplify_Known_Branches();
    for (BB *b = PU().first_bb; b; b = b->next) logifs -= b->kind == BB_LOGIF;
    folded += logifs > 0;
    for (size_t k = 0; k < std::size(inputs); ++k) {
      Trace after = interpret(x, inputs[k]);
      SCOPED_TRACE(testing::Message() << "round " << round << " input " << inputs[k]);
      const Trace &b = before[k];
      if (b.returned || after.returned) {
        EXPECT_EQ(after.returned, b.returned);
        EXPECT_EQ(after.marks, b.marks);
      } else {
        size_t common = std::min(b.marks.size(), after.marks.size());
        EXPECT_EQ(std::vector<int32_t>(after.marks.begin(), after.marks.begin() + (long)common),
                  std::vector<int32_t>(b.marks.begin(), b.marks.begin() + (long)common));
      }
    }
  }
  EXPECT_GT(folded, 20) << "the graphs exercise the pass";
}

}  // namespace
