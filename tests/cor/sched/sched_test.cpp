// The dependence graph, the machine model and the list scheduler on
// hand-built blocks: which arcs join which instructions, the latencies the
// model gives them, and the order the scheduler chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "com/driver/controls.h"
#include "com/ir/cfg_graph.h"
#include "com/driver/trace.h"
#include "cor/cg/cg_optimize.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/ra/global_bindings.h"
#include "cor/sched/dep_graph.h"
#include "cor/sched/list_sched.h"
#include "pwr/cor/machine_model.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

constexpr int MOP_ADD = 677, MOP_ADD_REC = 678, MOP_BL = 706, MOP_BCCTR = 712, MOP_LWZ = 789, MOP_MTCTR = 846,
              MOP_MULLW = 848, MOP_STW = 940, MOP_FADD = 763, MOP_DIVW = 742;

using Arc = std::tuple<int, int, int>;  // from seq, to seq, kind

struct Sched : testing::Test {
  BB *bb = nullptr;
  std::unique_ptr<Graph> graph;
  int saved_sched = 0, saved_threads = 1;
  TN *base = nullptr;

  void SetUp() override {
    Init_Machine_Description();
    graph = std::make_unique<Graph>(1);
    bb = graph->bb[0];
    saved_sched = ctrl_table[CTRL_sched].cur.num;
    saved_threads = ctrl_table[CTRL_threads].cur.num;
    ctrl_table[CTRL_sched].cur.num = 1;
    ctrl_table[CTRL_threads].cur.num = 1;
    ASSERT_EQ(Select_Machine_Model(), 2);
    base = New_TN(4, false, false);
  }
  void TearDown() override {
    ctrl_table[CTRL_sched].cur.num = saved_sched;
    ctrl_table[CTRL_threads].cur.num = saved_threads;
  }
  CGINS *emit(int mop, TN *result, std::vector<TN *> ops) {
    CGINS *c = New_CGINS_Ops(mop, nullptr, result, result ? result->size : 4, false, (int)ops.size(), ops.data());
    Insert_CGINS(c, bb, nullptr, false);
    return c;
  }
  TN *val() { return New_TN(4, false, false); }
  CGINS *load(TN *r, int offset) { return emit(MOP_LWZ, r, {base, Gen_Lit_TN(offset, 4)}); }
  CGINS *store(TN *v, int offset) { return emit(MOP_STW, nullptr, {v, base, Gen_Lit_TN(offset, 4)}); }
  static TN *fixed(const char *name) {
    TN *t = New_TN(4, false, false);
    t->flags |= TN_PARM;
    t->reg = (int16_t)Reg_By_Name(name);
    return t;
  }
  std::set<Arc> arcs() {
    std::set<Arc> out;
    for (CGINS *c = BB_First_CGINS(bb); c; c = c->next)
      for (DEPLST *a = CGINS_Succs(c); a; a = a->next_out) out.insert({c->seq, a->to->seq, a->kind});
    return out;
  }
  void Remove_All() {
    while (CGINS *c = BB_First_CGINS(bb)) Remove_CGINS(bb, c, true);
  }
  std::vector<CGINS *> order() {
    std::vector<CGINS *> v;
    for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) v.push_back(c);
    return v;
  }
};

TEST_F(Sched, TrueAntiOutputAndMemoryArcs) {
  TN *a = val(), *b = val(), *c = val(), *d = val(), *x = val();
  load(a, 0);                 // 0
  emit(MOP_ADD, b, {a, x});   // 1: reads a
  emit(MOP_ADD, a, {x, x});   // 2: writes a again
  store(b, 4);                // 3
  load(c, 8);                 // 4
  load(d, 12);                // 5: loads pass each other
  EXPECT_EQ(Build_Dep_Graph(bb, false), 6);
  const std::set<Arc> want = {
      {0, 1, DEP_REG_IN},  {0, 2, DEP_REG_OUT}, {1, 2, DEP_REG_ANT}, {1, 3, DEP_REG_IN},
      {0, 3, DEP_MEM_ANT}, {3, 4, DEP_MEM_IN},  {3, 5, DEP_MEM_IN},
  };
  EXPECT_EQ(arcs(), want);
}

TEST_F(Sched, StoresStayInOrderAndVolatileLoadsToo) {
  TN *a = val(), *b = val(), *x = val();
  store(x, 0);                       // 0
  store(x, 4);                       // 1
  load(a, 8);                        // 2
  load(b, 12);                       // 3
  a->flags |= TN_VOLATILE;
  b->flags |= TN_VOLATILE;
  Build_Dep_Graph(bb, false);
  std::set<Arc> got = arcs();
  EXPECT_TRUE(got.count({0, 1, DEP_MEM_OUT}));
  EXPECT_TRUE(got.count({1, 2, DEP_MEM_IN}));
  EXPECT_TRUE(got.count({2, 3, DEP_MISC}));
}

TEST_F(Sched, SameBaseDisplacementsSeparateAccessesUnderAlias3) {
  const int saved_alias = ctrl_table[CTRL_alias].cur.num;
  TN *a = val(), *b = val(), *x = val();
  store(x, 0);                          // 0: bytes 0..3
  load(a, 4);                           // 1: bytes 4..7, apart
  load(b, 2);                           // 2: overlaps the store
  emit(MOP_ADD, base, {base, x});       // 3: the base moves
  store(x, 8);                          // 4
  load(a, 12);                          // 5: apart from 4, same base value
  load(b, 0);                           // 6: apart from 4 by offset, but the base changed since 0
  ctrl_table[CTRL_alias].cur.num = 3;
  Build_Dep_Graph(bb, false);
  std::set<Arc> got = arcs();
  EXPECT_FALSE(got.count({0, 1, DEP_MEM_IN}));
  EXPECT_TRUE(got.count({0, 2, DEP_MEM_IN}));
  EXPECT_FALSE(got.count({4, 5, DEP_MEM_IN}));
  EXPECT_TRUE(got.count({0, 6, DEP_MEM_IN}));
  EXPECT_FALSE(got.count({4, 6, DEP_MEM_IN}));
  EXPECT_TRUE(got.count({1, 4, DEP_MEM_ANT}));   // base written between
  ctrl_table[CTRL_alias].cur.num = 2;
  Build_Dep_Graph(bb, false);
  EXPECT_TRUE(arcs().count({0, 1, DEP_MEM_IN}));
  ctrl_table[CTRL_alias].cur.num = saved_alias;
}

TEST_F(Sched, LongRunsOfAccessesAreCutByAFence) {
  // Past 256 compared accesses the next one orders everything before it
  // and after it, so the comparison stays bounded.
  const int saved_alias = ctrl_table[CTRL_alias].cur.num;
  ctrl_table[CTRL_alias].cur.num = 3;
  TN *x = val();
  for (int i = 0; i < 256; ++i) load(val(), 4 * i);
  store(x, 4096);     // 256: the fence
  load(val(), 8192);  // 257
  Build_Dep_Graph(bb, false);
  std::set<Arc> got = arcs();
  EXPECT_TRUE(got.count({0, 256, DEP_MISC}));
  EXPECT_TRUE(got.count({255, 256, DEP_MISC}));
  EXPECT_TRUE(got.count({256, 257, DEP_MISC}));
  ctrl_table[CTRL_alias].cur.num = saved_alias;
}

TEST_F(Sched, RegistersSharedByDifferentTNsAreOrdered) {
  // Two values in r3 (a parameter and a call argument): the second writer
  // of the register waits for the reader of the first.
  TN *p = fixed("r3"), *q = fixed("r3"), *x = val(), *y = val();
  emit(MOP_ADD, x, {p, p});  // 0 reads r3
  emit(MOP_ADD, q, {y, y});  // 1 writes r3 through another TN
  Build_Dep_Graph(bb, false);
  EXPECT_TRUE(arcs().count({0, 1, DEP_REG_ANT}));

  // After binding only the registers count.
  Clear_Dep_Graph(bb);
  for (CGINS *c : order()) c->regs[5] = c->regs[0] = c->regs[1] = 0;
  CGINS *i0 = BB_First_CGINS(bb), *i1 = i0->next;
  i0->regs[0] = i0->regs[1] = (uint16_t)Reg_By_Name("r3");
  i0->regs[5] = (uint16_t)Reg_By_Name("r5");
  i1->regs[0] = i1->regs[1] = (uint16_t)Reg_By_Name("r6");
  i1->regs[5] = (uint16_t)Reg_By_Name("r3");
  Build_Dep_Graph(bb, true);
  EXPECT_EQ(arcs(), (std::set<Arc>{{0, 1, DEP_REG_ANT}}));
}

TEST_F(Sched, CarryBitOrdersItsSettersAndUsers) {
  constexpr int MOP_ADDC = 679, MOP_ADDE = 683;
  TN *a = val(), *b = val(), *c = val(), *d = val(), *x = val();
  emit(MOP_ADDC, a, {x, x});  // 0 sets the carry
  emit(MOP_ADDE, b, {x, x});  // 1 reads it (and sets it)
  emit(MOP_ADDC, c, {x, x});  // 2 sets it again
  emit(MOP_ADDE, d, {x, x});  // 3
  Build_Dep_Graph(bb, false);
  std::set<Arc> got = arcs();
  EXPECT_TRUE(got.count({0, 1, DEP_REG_IN}));
  EXPECT_TRUE(got.count({1, 2, DEP_REG_OUT}));  // 1 also sets it
  EXPECT_TRUE(got.count({2, 3, DEP_REG_IN}));
  EXPECT_FALSE(got.count({0, 3, DEP_REG_IN}));
  for (CGINS *i : order()) EXPECT_FALSE(Dep_Is_Barrier(i, false));
}

TEST_F(Sched, BarriersOrderEverythingAroundThem) {
  TN *a = val(), *b = val(), *c = val(), *x = val();
  emit(MOP_ADD, a, {x, x});                                // 0
  emit(MOP_BL, nullptr, {Gen_Sym_Lit_TN("f", false)});     // 1 call
  emit(MOP_ADD, b, {x, x});                                // 2
  emit(MOP_ADD_REC, c, {x, x});                            // 3 record form: sets cr0
  emit(MOP_ADD, a, {x, x});                                // 4
  Build_Dep_Graph(bb, false);
  std::set<Arc> got = arcs();
  EXPECT_TRUE(got.count({0, 1, DEP_BLOCKAGE}));
  EXPECT_TRUE(got.count({1, 2, DEP_BLOCKAGE}));
  EXPECT_TRUE(got.count({2, 3, DEP_BLOCKAGE}));
  EXPECT_TRUE(got.count({3, 4, DEP_BLOCKAGE}));
  EXPECT_TRUE(Dep_Is_Barrier(BB_First_CGINS(bb)->next, false));
  EXPECT_FALSE(Dep_Is_Barrier(BB_First_CGINS(bb), false));
}

TEST_F(Sched, ModelLatencies) {
  TN *a = val(), *b = val(), *x = val(), *ctr = val();
  CGINS *ld = load(a, 0);
  CGINS *add = emit(MOP_ADD, b, {a, x});
  CGINS *st = store(b, 0);
  CGINS *ld2 = load(x, 0);
  CGINS *addr = emit(MOP_ADD, base, {x, x});
  CGINS *ld3 = load(a, 4);
  CGINS *mt = emit(MOP_MTCTR, ctr, {x});
  CGINS *bc = emit(MOP_BCCTR, nullptr, {ctr});
  struct Case {
    CGINS *p, *s;
    int kind, one_thread, two_threads;
  } cases[] = {
      {ld, add, DEP_REG_IN, 5 - 3 + 10 - 10, 1},  // load feeding an add
      {add, st, DEP_REG_IN, 5 - 3 + 12 - 10, 2},  // value stored
      {st, ld2, DEP_MEM_IN, 21, 11},              // same base and offset
      {addr, ld3, DEP_REG_IN, 5, 3},              // address of a load
      {ld, ld3, DEP_REG_IN, 10 - 5, 3},           // load feeding an address
      {mt, bc, DEP_BRANCH, 20, 10},
      {add, st, DEP_BLOCKAGE, 0, 0},
      {add, st, DEP_MISC, 1, 1},
  };
  for (const Case &c : cases) {
    ctrl_table[CTRL_threads].cur.num = 1;
    Model_Reset(1, 16);
    EXPECT_EQ(Model_Latency(c.p, c.s, c.kind), c.one_thread) << c.kind;
    ctrl_table[CTRL_threads].cur.num = 2;
    Model_Reset(1, 16);
    EXPECT_EQ(Model_Latency(c.p, c.s, c.kind), c.two_threads) << c.kind;
  }
}

TEST_F(Sched, HandWrittenModelWeightsAndLatencies) {
  constexpr int MOP_MULLI = 847, MOP_FRSP = 786, MOP_STFD = 949, MOP_LFD = 805, MOP_CMPW = 720, MOP_BC = 709;
  compiler_params[6] = {1, true};
  EXPECT_EQ(Select_Machine_Model(), 1);
  const Sched_Weights &w = Machine_Model_Weights();
  EXPECT_EQ(std::vector<int>({w.w_delay, w.w_cp, w.p_base, w.w_norelease, w.w_release, w.w_rdelay, w.w_rcp}),
            std::vector<int>({25, 2, 20, 25, 1, 30, 1}));
  TN *a = val(), *b = val(), *c = val(), *x = val(), *f = New_TN(8, true, false), *g = New_TN(8, true, false);
  TN *h = New_TN(8, true, false), *cr = val();
  CGINS *mul = emit(MOP_MULLW, a, {x, x});
  CGINS *small = emit(MOP_MULLI, b, {x, Gen_Lit_TN(100, 4)});
  CGINS *mid = emit(MOP_MULLI, c, {x, Gen_Lit_TN(1000, 4)});
  CGINS *div = emit(MOP_DIVW, a, {x, x});
  CGINS *add = emit(MOP_ADD, a, {a, b});
  CGINS *lf = emit(MOP_LFD, f, {base, Gen_Lit_TN(0, 4)});
  CGINS *fa = emit(MOP_FADD, g, {f, f});
  CGINS *fb = emit(MOP_FADD, h, {g, f});
  CGINS *rs = emit(MOP_FRSP, h, {g});
  CGINS *st = emit(MOP_STFD, nullptr, {h, base, Gen_Lit_TN(0, 4)});
  CGINS *cmp = emit(MOP_CMPW, cr, {a, b});
  CGINS *br = emit(MOP_BC, nullptr, {cr});
  struct Case {
    CGINS *p, *s;
    int kind, want;
  } cases[] = {
      {mul, add, DEP_REG_IN, 6},   {small, add, DEP_REG_IN, 4}, {mid, add, DEP_REG_IN, 5},
      {div, add, DEP_REG_IN, 20},  {lf, fa, DEP_REG_IN, 1},     {fa, fb, DEP_REG_IN, 3},
      {rs, st, DEP_REG_IN, 1},     {fa, st, DEP_REG_IN, 2},     {cmp, br, DEP_REG_IN, 3},
      {add, st, DEP_MEM_IN, 1},    {mul, div, DEP_BLOCKAGE, 0},
      // An anti arc into floating-point work counts as a true one.
      {add, fa, DEP_REG_ANT, 2},
  };
  Model_Reset(1, 16);
  for (const Case &k : cases) EXPECT_EQ(Model_Latency(k.p, k.s, k.kind), k.want) << CGINS_Text(k.p, 2);
  compiler_params[6] = {0, false};
  EXPECT_EQ(Select_Machine_Model(), 2);
}

TEST_F(Sched, ModelIssuePairsAnIntegerOpOnlyAtAnEvenWord) {
  TN *a = val(), *b = val(), *c = val(), *x = val();
  CGINS *l1 = load(a, 0), *add = emit(MOP_ADD, b, {x, x}), *l2 = load(c, 8);
  Build_Dep_Graph(bb, false);
  Model_Reset(1, 3);
  for (CGINS *i : {l1, add, l2}) Model_Issue(i);
  // The add shares the load's cycle; at the odd word it closes that cycle.
  EXPECT_EQ(Model_Issue_Cycle(l1), 0);
  EXPECT_EQ(Model_Issue_Cycle(add), 0);
  EXPECT_EQ(Model_Issue_Cycle(l2), 1);
  Clear_Dep_Graph(bb);
}

TEST_F(Sched, ModelReservationsHoldUnitsForTheirCycles) {
  // Independent instructions, issued in order: the cycle each gets shows
  // how long the one before holds the units it needs.
  constexpr int MOP_FDIV = 770;
  struct Case {
    const char *what;
    std::vector<int> ops;
    std::vector<int> cycles;
  } cases[] = {
      // A divide holds every unit for 21 cycles, then the divider 21 more,
      // beside which the next divide's first phase may run.
      {"divide then add", {MOP_DIVW, MOP_ADD}, {0, 21}},
      {"two divides", {MOP_DIVW, MOP_DIVW}, {0, 21}},
      // A multiply holds every unit for 13 cycles.
      {"multiply then add", {MOP_MULLW, MOP_ADD}, {0, 13}},
      // Floating divides share the floating unit for 31 cycles; an integer
      // add passes beside (at an even word).
      {"fdiv, add, fdiv", {MOP_FDIV, MOP_ADD, MOP_FDIV}, {0, 0, 31}},
  };
  for (const Case &c : cases) {
    Remove_All();
    std::vector<CGINS *> made;
    for (int op : c.ops) {
      const bool fl = op == MOP_FDIV;
      TN *r = fl ? New_TN(8, true, false) : val();
      TN *x = fl ? New_TN(8, true, false) : val();
      made.push_back(emit(op, r, {x, x}));
    }
    Build_Dep_Graph(bb, false);
    Model_Reset(1, (int)made.size());
    std::vector<int> got;
    for (CGINS *i : made) {
      Model_Issue(i);
      got.push_back(Model_Issue_Cycle(i));
    }
    EXPECT_EQ(got, c.cycles) << c.what;
  }
}

// The model keeps what it works out for an instruction for the block; a
// trial before a predecessor has issued must not keep that predecessor's
// old cycle.
TEST_F(Sched, ModelTrialWaitsForAPredecessorIssuedAfterAnEarlierTrial) {
  // A load of an address a load gives: the second load issues late, and
  // its value reaches the add later still.
  TN *p = val(), *a = val(), *b = val(), *x = val();
  CGINS *first = load(p, 0);
  CGINS *second = emit(MOP_LWZ, a, {p, Gen_Lit_TN(0, 4)});
  CGINS *use = emit(MOP_ADD, b, {a, x});
  Build_Dep_Graph(bb, false);
  Model_Reset(1, 3);
  Model_Issue(first);
  Model_Issue(second);
  const int want = Model_Trial_Issue(use);
  ASSERT_GT(Model_Issue_Cycle(second), 0);
  ASSERT_GT(want, 0) << "the add waits for the second load's value";
  Model_Reset(1, 3);
  Model_Trial_Issue(use);  // before either load has issued
  Model_Issue(first);
  Model_Issue(second);
  EXPECT_EQ(Model_Trial_Issue(use), want);
  Model_Issue(use);
  EXPECT_EQ(Model_Issue_Cycle(use), Model_Issue_Cycle(second) + want);
  Clear_Dep_Graph(bb);
}

// Candidates whose cheap terms cannot beat the best one are not weighed
// further; the order must be what weighing every candidate gives (the
// model's trace weighs each). Blocks of loads, stores, integer and
// floating operations on values picked at random, and a long sum of
// products.
TEST_F(Sched, PassOneOrderIsTheOrderOfWeighingEveryCandidate) {
  constexpr int MOP_FDIV = 770;
  auto build = [&](unsigned seed, int count) {
    Remove_All();
    std::vector<CGINS *> made;
    std::vector<TN *> ints{val(), val()}, floats{New_TN(8, true, false)};
    for (int i = 0; i < count; ++i) {
      seed = seed * 1103515245u + 12345u;
      const unsigned r = seed >> 8;
      TN *x = ints[r % ints.size()], *y = ints[(r >> 5) % ints.size()];
      TN *f = floats[(r >> 10) % floats.size()];
      switch (r % 8) {
        case 0: case 1: { TN *v = val(); made.push_back(load(v, 4 * (int)(r % 16))); ints.push_back(v); break; }
        case 2: made.push_back(store(x, 4 * (int)((r >> 3) % 16))); break;
        case 3: { TN *v = val(); made.push_back(emit(MOP_MULLW, v, {x, y})); ints.push_back(v); break; }
        case 4: { TN *v = New_TN(8, true, false); made.push_back(emit(r & 0x100 ? MOP_FDIV : MOP_FADD, v, {f, f})); floats.push_back(v); break; }
        default: { TN *v = val(); made.push_back(emit(MOP_ADD, v, {x, y})); ints.push_back(v); break; }
      }
    }
    return made;
  };
  auto sum_of_products = [&](int terms) {
    Remove_All();
    std::vector<CGINS *> made;
    TN *sum = val();
    made.push_back(load(sum, 0));
    for (int i = 0; i < terms; ++i) {
      TN *v = val(), *p = val(), *s = val();
      made.push_back(load(v, 4 * (i % 50 + 1)));
      made.push_back(emit(i % 3 ? MOP_MULLW : MOP_ADD, p, {v, v}));
      made.push_back(emit(MOP_ADD, s, {sum, p}));
      sum = s;
    }
    made.push_back(store(sum, 0));
    return made;
  };
  auto schedule = [&](const std::vector<CGINS *> &made, bool weigh_all) {
    if (weigh_all) set_trace_flag(19, 0xC000);
    testing::internal::CaptureStdout();
    CG_Schedule(bb, 1);
    testing::internal::GetCapturedStdout();
    if (weigh_all) clear_trace_flag(19, 0xC000);
    std::vector<size_t> got;
    for (CGINS *c : order()) got.push_back((size_t)(std::find(made.begin(), made.end(), c) - made.begin()));
    return got;
  };
  int reordered = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const int count = 20 + (int)(seed * 7 % 60);
    const std::vector<size_t> all = schedule(build(seed, count), true), pruned = schedule(build(seed, count), false);
    EXPECT_EQ(pruned, all) << "seed " << seed;
    reordered += !std::is_sorted(all.begin(), all.end());
  }
  for (int terms : {5, 40, 150}) {
    const std::vector<size_t> all = schedule(sum_of_products(terms), true), pruned = schedule(sum_of_products(terms), false);
    EXPECT_EQ(pruned, all) << terms << " terms";
    reordered += !std::is_sorted(all.begin(), all.end());
  }
  EXPECT_GT(reordered, 30) << "the blocks are reordered";
}

TEST_F(Sched, LongLatenciesAreFilledWithIndependentWork) {
  TN *a = val(), *b = val(), *c = val(), *d = val(), *x = val();
  CGINS *ld = load(a, 0);
  CGINS *use = emit(MOP_MULLW, b, {a, a});
  CGINS *use2 = emit(MOP_ADD, d, {b, x});
  CGINS *free1 = emit(MOP_FADD, c, {x, x});
  CG_Schedule(bb, 1);
  std::vector<CGINS *> got = order();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], ld);
  // The independent instruction moves up; the chain keeps its order.
  auto pos = [&](CGINS *c) { return std::find(got.begin(), got.end(), c) - got.begin(); };
  EXPECT_LT(pos(free1), pos(use2));
  EXPECT_LT(pos(ld), pos(use));
  EXPECT_LT(pos(use), pos(use2));
  EXPECT_NE(got, (std::vector<CGINS *>{ld, use, use2, free1}));
  // No arcs are left behind.
  for (CGINS *c : got) EXPECT_EQ(CGINS_Preds(c), nullptr);
}

TEST_F(Sched, AfterAllocationByRegistersWithCyclesStillIncreasing) {
  TN *a = val(), *b = val(), *c = val(), *x = val();
  CGINS *ld = load(a, 0), *use = emit(MOP_ADD, b, {a, a}), *free1 = emit(MOP_ADD, c, {x, x});
  auto bind = [](CGINS *i, const char *r, const char *o0, const char *o1) {
    i->regs[5] = (uint16_t)Reg_By_Name(r);
    i->regs[0] = (uint16_t)Reg_By_Name(o0);
    if (o1) i->regs[1] = (uint16_t)Reg_By_Name(o1);
  };
  bind(ld, "r3", "r9", nullptr);
  ld->regs[1] = 0;  // the displacement is a literal
  bind(use, "r4", "r3", "r3");
  bind(free1, "r6", "r5", "r5");
  int cyc = 10;
  for (CGINS *i : order()) i->cycle = cyc += 10;
  ctrl_table[CTRL_sched].cur.num = 2;
  CG_Schedule(bb, 2);
  EXPECT_EQ(order(), (std::vector<CGINS *>{ld, free1, use}));
  std::vector<int> cycles;
  for (CGINS *i : order()) cycles.push_back(i->cycle);
  EXPECT_EQ(cycles, (std::vector<int>{20, 30, 40}));

  // Once the independent add writes the register the use reads, it stays.
  Remove_CGINS(bb, free1, false);
  Insert_CGINS(free1, bb, nullptr, false);
  free1->regs[5] = (uint16_t)Reg_By_Name("r3");
  CG_Schedule(bb, 2);
  EXPECT_EQ(order(), (std::vector<CGINS *>{ld, use, free1}));
}

TEST_F(Sched, BeforeAllocationAnInstructionThatFreesARegisterGoesFirst) {
  TN *p = val(), *a = val(), *b = val(), *c = val();
  CGINS *li = emit(MOP_ADD, b, {Gen_Lit_TN(0, 4), Gen_Lit_TN(0, 4)});  // frees nothing
  CGINS *last = emit(MOP_ADD, a, {p, p});                              // the last use of p
  CGINS *sum = emit(MOP_ADD, c, {a, b});
  CG_Schedule(bb, 1);
  EXPECT_EQ(order(), (std::vector<CGINS *>{last, li, sum}));
}

// The scheduler keeps its pressure counts and the arcs of its graphs from
// block to block: nothing of one block may reach the next.
TEST_F(Sched, NothingOfOneBlockReachesTheNext) {
  TN *p = val(), *a = val(), *b = val(), *c = val();
  // p stays live out of the first block, which issues a load and a read of p.
  CGINS *first_load = load(a, 0);
  emit(MOP_ADD, b, {p, a});
  Build_GRB(p, 0, bb, false, true);
  CG_Schedule(bb, 1);
  EXPECT_EQ(CGINS_Succs(first_load), nullptr);

  bb = New_BB();
  CGINS *li = emit(MOP_ADD, b, {Gen_Lit_TN(0, 4), Gen_Lit_TN(0, 4)});
  CGINS *last = emit(MOP_ADD, a, {p, p});  // here the last use of p
  CGINS *sum = emit(MOP_ADD, c, {a, b});
  EXPECT_EQ(Build_Dep_Graph(bb, false), 3);
  const std::set<Arc> want = {{0, 2, DEP_REG_IN}, {1, 2, DEP_REG_IN}};
  EXPECT_EQ(arcs(), want);
  for (CGINS *x : order())
    for (DEPLST *arc = CGINS_Preds(x); arc; arc = arc->next_in) EXPECT_EQ(arc->to, x);
  Release_Dep_Graph(bb);
  CG_Schedule(bb, 1);
  EXPECT_EQ(order(), (std::vector<CGINS *>{last, li, sum}));
}

// An instruction's arc lists are found by its position in its block. Two
// graphs alive at once (their positions the same numbers) and a copy of an
// instruction (its position its original's) keep lists of their own.
TEST_F(Sched, ArcListsOfTwoGraphsAndOfACopyStayApart) {
  TN *a = val(), *b = val(), *c = val();
  CGINS *a0 = load(a, 0);
  CGINS *a1 = emit(MOP_ADD, b, {a, a});
  BB *first = bb;
  EXPECT_EQ(Build_Dep_Graph(first, false), 2);
  const std::set<Arc> want_first = {{0, 1, DEP_REG_IN}};
  EXPECT_EQ(arcs(), want_first);

  bb = New_BB();
  CGINS *b0 = emit(MOP_ADD, b, {c, c});
  CGINS *b1 = emit(MOP_ADD, a, {c, c});
  CGINS *b2 = emit(MOP_ADD, c, {a, b});
  EXPECT_EQ(Build_Dep_Graph(bb, false), 3);
  const std::set<Arc> want = {{0, 2, DEP_REG_IN}, {1, 2, DEP_REG_IN}, {0, 2, DEP_REG_ANT}, {1, 2, DEP_REG_ANT}};
  EXPECT_EQ(arcs(), want);
  // The first block's lists are still its own.
  ASSERT_NE(CGINS_Succs(a0), nullptr);
  EXPECT_EQ(CGINS_Succs(a0)->to, a1);
  EXPECT_EQ(CGINS_Succs(a0)->next_out, nullptr);
  ASSERT_NE(CGINS_Preds(a1), nullptr);
  EXPECT_EQ(CGINS_Preds(a1)->from, a0);
  EXPECT_EQ(CGINS_Succs(a1), nullptr);
  EXPECT_EQ(CGINS_Preds(b0), nullptr);

  // A copy shares its original's lists; forgetting them leaves the
  // original's.
  CGINS *copy = Copy_CGINS(b2);
  EXPECT_EQ(copy->seq, b2->seq);
  EXPECT_EQ(CGINS_Preds(copy), CGINS_Preds(b2));
  Forget_CGINS_Arcs(copy);
  EXPECT_EQ(CGINS_Preds(copy), nullptr);
  ASSERT_NE(CGINS_Preds(b2), nullptr);
  for (DEPLST *arc = CGINS_Preds(b2); arc; arc = arc->next_in) {
    EXPECT_EQ(arc->to, b2);
    EXPECT_TRUE(arc->from == b0 || arc->from == b1);
  }

  Release_Dep_Graph(bb);
  for (CGINS *x : order()) EXPECT_EQ(CGINS_Preds(x), nullptr);
  Release_Dep_Graph(first);
  EXPECT_EQ(CGINS_Succs(a0), nullptr);
  EXPECT_EQ(CGINS_Preds(a1), nullptr);
}

TEST_F(Sched, OrderKeptWithoutTheControlAndAroundBarriers) {
  TN *a = val(), *b = val(), *c = val(), *x = val();
  std::vector<CGINS *> before = {load(a, 0), emit(MOP_DIVW, b, {a, a}), emit(MOP_ADD, c, {x, x})};
  ctrl_table[CTRL_sched].cur.num = 0;
  CG_Schedule(bb, 1);
  EXPECT_EQ(order(), before);
  // Pass 2 wants level 2.
  ctrl_table[CTRL_sched].cur.num = 1;
  CG_Schedule(bb, 2);
  EXPECT_EQ(order(), before);

  // A call between a load and an independent add keeps all three in place.
  Remove_CGINS(bb, before[1], false);
  Insert_CGINS(New_CGINS(MOP_BL, nullptr, nullptr, 4, true, 1, Gen_Sym_Lit_TN("g", false)), bb, before[0], false);
  std::vector<CGINS *> with_call = order();
  CG_Schedule(bb, 1);
  EXPECT_EQ(order(), with_call);
}

// Under -Xsched a copy D = S goes: when S holds still up to D's last read,
// that read takes S; when S is written again or a call comes first, the
// load that made S writes D instead and the read keeps D.
TEST_F(Sched, CopyRemovalRenamesLaterReadsOnlyWhileTheSourceHolds) {
  constexpr int MOP_OR = 868;
  struct Case { const char *what; int between; bool read_takes_s; };  // between: 0 none, 1 reload S, 2 call
  for (const Case &k : {Case{"plain", 0, true}, Case{"source rewritten", 1, false}, Case{"call", 2, false}}) {
    SCOPED_TRACE(k.what);
    Remove_All();
    TN *s = val(), *d = val();
    CGINS *def = load(s, 0);
    CGINS *copy = emit(MOP_OR, d, {s, s});
    if (k.between == 1) load(s, 4);
    if (k.between == 2) {
      CGINS *call = New_CGINS(MOP_BL, nullptr, nullptr, 4, true, 1, Gen_Sym_Lit_TN("g", false));
      call->part_flags |= CGP_CALL_SITE;
      Insert_CGINS(call, bb, nullptr, false);
    }
    CGINS *use = store(d, 8);
    CG_Optimize(bb);
    bool copy_left = false;
    for (CGINS *c : order()) copy_left |= c == copy;
    EXPECT_FALSE(copy_left);
    EXPECT_EQ(use->ins->ops[0], k.read_takes_s ? s : d);
    EXPECT_EQ(def->ins->result, k.read_takes_s ? s : d);
  }
  // Without -Xsched every copy stays.
  ctrl_table[CTRL_sched].cur.num = 0;
  Remove_All();
  TN *s = val(), *d = val();
  load(s, 0);
  CGINS *copy = emit(MOP_OR, d, {s, s});
  store(d, 8);
  CG_Optimize(bb);
  EXPECT_EQ(order()[1], copy);
}

TEST_F(Sched, SingleInstructionBlockIsUnchanged) {
  CGINS *only = emit(MOP_ADD, val(), {val(), val()});
  CG_Schedule(bb, 1);
  EXPECT_EQ(order(), (std::vector<CGINS *>{only}));
}

}  // namespace
