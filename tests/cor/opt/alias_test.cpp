// Alias vectors of a hand-built routine and the type-based alias test.
#include "cor/opt/alias.h"

#include <gtest/gtest.h>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"
#include "cor/ra/ra_util.h"

namespace {

using namespace be_ir_test;

// Two blocks: block 0 holds two loads, a store and an OP_INITCALL, and block 1 returns. The member
// g is initialised before the constructor body, so the graph exists when the TNs are made and
// added to it.
struct Routine {
  Graph g{2};
  TN *load_a, *load_b, *store, *call;
  explicit Routine() {
    load_a = memory_tn(TN_LOAD);
    load_b = memory_tn(TN_LOAD);
    store = memory_tn(TN_STORE);
    store->xtn->object = load_a;  // the store writes a's location
    call = New_TN(4, false, false);
    call->flags |= TN_CALL;
    // The tests read refs and aliases through call->xtn, so the call needs an extension as the
    // memory TNs do, here with no TN passed for it.
    Attach_XTN(call, nullptr);
    g.ins(0, OP_LOAD, load_a, New_TN(4, false, false));
    g.ins(0, OP_LOAD, load_b, New_TN(4, false, false));
    g.ins(0, OP_STORE, store, load_b, New_TN(4, false, false));
    g.ins(0, OP_INITCALL, call, nullptr);
    g.go(0, 1);
    g.ret(1);
  }
  // Static, so that a test with a Graph of its own can make memory TNs without building a Routine.
  static TN *memory_tn(uint32_t flag) {
    TN *t = New_TN(4, false, false);
    t->flags |= flag;
    Attach_XTN(t, t);
    return t;
  }
};

// False for a missing vector and for a TN numbered past its end as well as for a clear bit, so a
// caller that must tell these apart checks for null first.
bool in(const BV *v, const TN *t) { return v && t->number < v->bits && BV_Test(t->number, v); }

TEST(AliasAnalysis, UnresolvedAccessesMayAliasEveryLoad) {
  // Every control level below 5 gives the same conservative answer while
  // accesses are not told apart.
  for (int level : {0, 1, 4}) {
    SCOPED_TRACE(level);
    Ctrl_Setting alias(CTRL_alias, level);
    Ctrl_Setting mopt(CTRL_mopt, 2);
    Routine r;
    Alias_Analysis();
    for (TN *t : {r.load_a, r.load_b, r.store}) {
      ASSERT_NE(t->xtn->aliases, nullptr);
      EXPECT_TRUE(in(t->xtn->aliases, r.load_a));
      EXPECT_TRUE(in(t->xtn->aliases, r.load_b));
      EXPECT_TRUE(t->xtn->flags & XTN_VDNE);
    }
    EXPECT_TRUE(TN_May_Modify(r.store, r.load_b)) << "a store to a may still write b";
    EXPECT_TRUE(TN_May_Modify(r.store, r.load_a));
    // This compares pointers: refs and aliases are one vector, so the bit tests on refs below hold
    // for aliases too.
    EXPECT_EQ(r.call->xtn->refs, r.call->xtn->aliases);
    EXPECT_TRUE(in(r.call->xtn->refs, r.load_a));
    EXPECT_TRUE(in(r.call->xtn->refs, r.load_b));
  }
}

TEST(AliasAnalysis, OneLoadStillAliasesAStoreElsewhere) {
  Graph g(1);
  TN *load = Routine::memory_tn(TN_LOAD);
  TN *other = New_TN(4, false, false);
  TN *store = Routine::memory_tn(TN_STORE);
  // The load's address and the store's operands are all fresh TNs, so no shared TN ties the two
  // accesses together, and the alias is still expected.
  store->xtn->object = other;  // through a pointer that may point at the load's object
  g.ins(0, OP_LOAD, load, New_TN(4, false, false));
  g.ins(0, OP_STORE, store, New_TN(4, false, false), New_TN(4, false, false));
  g.ret(0);
  Alias_Analysis();
  EXPECT_TRUE(TN_May_Modify(store, load));
}

TEST(AliasAnalysis, LevelFiveAssumesNoAliasing) {
  // A call changes no memory at level 5: the passes find an empty MOD
  // vector for it, at its call and at its OP_INITCALL.  Below 5 the same
  // call may change every load.
  for (int level : {5, 3}) {
    SCOPED_TRACE(level);
    Routine r;  // first: a fresh table of controls is set up with it
    Ctrl_Setting alias(CTRL_alias, level), callmod(CTRL_callmod, 1);
    TN *done = New_TN(4, false, false);
    r.g.ins(0, OP_VCALL, done, nullptr);
    Alias_Analysis();
    const BV *mod = Call_MOD_Vec(done);
    // Level 3 is the contrast: the same routine must show the call changing load_a, so the checks
    // for level 5 below cannot pass merely because the routine has nothing to alias.
    if (level == 3) {
      ASSERT_NE(mod, nullptr);
      EXPECT_FALSE(Call_Spares_TN(mod, r.load_a));
      EXPECT_TRUE(TN_May_Modify(r.store, r.load_b));
      continue;
    }
    EXPECT_EQ(r.store->xtn->aliases, nullptr);
    EXPECT_EQ(r.load_b->xtn->aliases, nullptr);
    EXPECT_EQ(r.call->xtn->refs, nullptr);
    EXPECT_EQ(r.call->xtn->aliases, nullptr);
    EXPECT_FALSE(TN_May_Modify(r.store, r.load_b));
    // At level 5 the alias vectors are null but the MOD vector is not: it must exist and be empty.
    // Both calls get the same vector object.
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(Call_MOD_Vec(r.call), mod);
    EXPECT_TRUE(Call_Spares_TN(mod, r.load_a));
    EXPECT_TRUE(Call_Spares_TN(mod, r.load_b));
  }
}

TEST(AliasAnalysis, ProcessingOrderFollowsTheControls) {
  struct Case {
    int alias, callmod, mopt, order;
  };
  // Columns are alias, callmod, mopt and the expected order. With the other two at 0, mopt 2 gives
  // 1, while alias 2 or callmod 1 gives 3; the row with callmod 2 gives 2.
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 0, 2, 1}, {1, 1, 1, 3}, {4, 2, 3, 2}, {0, 1, 0, 3}, {2, 0, 0, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alias << "/" << c.callmod << "/" << c.mopt);
    Ctrl_Setting a(CTRL_alias, c.alias), cm(CTRL_callmod, c.callmod), m(CTRL_mopt, c.mopt);
    Routine r;
    Alias_Analysis();
    EXPECT_EQ(Alias_Processing_Order(), c.order);
  }
}

TEST(TypesMayAlias, FrontEndTypeCodes) {
  start_routine();
  auto ty = [](int fetype) { return New_TY_Of_Kind(0, fetype, KIND_SCALAR); };
  struct Case {
    int a, b;
    bool may;
  };
  // Signedness does not matter (I2 with U2), but width does (I2 with I4). CHAR, U1 and VOID match
  // the other types paired with them. A vector matches its element type in either signedness, and
  // two vectors need elements of the same width, so V_SI with V_SS is false.
  const Case cases[] = {
      {FETYPE_I4, FETYPE_I4, true},   {FETYPE_I2, FETYPE_U2, true},     {FETYPE_I4, FETYPE_U4, true},
      {FETYPE_R4, FETYPE_I4, false},  {FETYPE_R8, FETYPE_ILL, false},   {FETYPE_CHAR, FETYPE_R8, true},
      {FETYPE_U1, FETYPE_I4, true},   {FETYPE_VOID, FETYPE_I4, true},   {FETYPE_V_F, FETYPE_R4, true},
      {FETYPE_VR_SI, FETYPE_I4, true}, {FETYPE_V_SI, FETYPE_U4, true},  {FETYPE_I2, FETYPE_I4, false},
      {FETYPE_V_SI, FETYPE_V_UI, true}, {FETYPE_V_SS, FETYPE_VR_US, true}, {FETYPE_V_SI, FETYPE_V_SS, false},
      {FETYPE_ANON_UNION, FETYPE_UNION, true}, {FETYPE_STRUCT, FETYPE_UNION, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    // Each pair is asked in both orders, since the answer must not depend on which type comes
    // first.
    EXPECT_EQ(Types_May_Alias(ty(c.a), ty(c.b)), c.may);
    EXPECT_EQ(Types_May_Alias(ty(c.b), ty(c.a)), c.may);
  }
  // R4 against I4 is false in the table above, so the true answer here can come only from the
  // attribute, set on just one of the two types.
  TY *f = ty(FETYPE_R4);
  TY *marked = ty(FETYPE_I4);
  marked->attr |= TYA_MAY_ALIAS;
  EXPECT_TRUE(Types_May_Alias(f, marked));
}

}  // namespace
