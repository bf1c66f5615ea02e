// The variable set of a value and the test whether a statement may change
// it, on hand-built trees: a table of statements against sets of a local,
// a global, a static and a value read through a pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/inline_asm.h"
#include "com/irb/scalar_cleanup.h"

namespace {

using namespace be_ir_test;

struct ScalarSetsTest : ::testing::Test {
  void SetUp() override { start_routine(2); }
  ST *var(const char *name, uint32_t sclass, TY *t = BETYPE_TY(BETYPE_I4)) {
    ST *s = New_ST(0, sclass == SCLASS_LOCAL ? 0 : 1);
    s->name = name;
    s->ty = t;
    Set_ST_class(s, CLASS_VAR);
    Set_ST_sclass(s, sclass);
    s->base = BOUR_ST();
    return s;
  }
  ND *id(ST *s) { return Make_ID_Node(s); }
  ND *k(int v) { return Make_Int_Const_Node(v, BETYPE_I4); }
  ND *let(ND *d, ND *v) { return Make_Node_2(TO_LET, d, v, 1); }
  ND *call(const char *name, std::vector<ND *> args) {
    ST *f = New_Func_ST(0);
    f->name = name;
    f->ty = BETYPE_TY(BETYPE_I4);
    args.insert(args.begin(), Make_ID_Node(f));
    return Make_Node_N(TO_CALL, (uint32_t)args.size(), (const ND *const *)args.data(), 1);
  }
};

TEST_F(ScalarSetsTest, ValueVariablesKindsOfStorage) {
  ST *x = var("x", SCLASS_LOCAL), *g = var("g", SCLASS_EXTERN), *s = var("s", SCLASS_STATIC);
  ST *p = var("p", SCLASS_LOCAL, Make_Ptr_TY(BETYPE_TY(BETYPE_I4)));
  ST *a = var("a", SCLASS_LOCAL);
  a->flags_c |= C_ADDR_TAKEN;
  TY *vol = Copy_TY(BETYPE_TY(BETYPE_I4));
  vol->flags |= TYF_VOLATILE;
  ST *v = var("v", SCLASS_LOCAL, vol);
  struct Row {
    ND *value;
    uint32_t flags;
    size_t vars;
  } rows[] = {
      {Make_Node_2(OP_IADD, id(x), id(x), 1), 0, 1},
      {Make_Node_2(OP_IADD, id(x), id(g), 1), VV_GLOBAL, 2},
      {Make_Node_2(OP_IADD, id(s), k(1), 1), VV_STATIC, 1},
      {Make_Node_1(TO_DEREF, id(p), 1), VV_DEREF, 1},
      {id(a), VV_ADDR_TAKEN, 1},
      {Make_Node_2(OP_IADD, id(x), id(v), 1), VV_UNSAFE, 1},
      {Make_Node_2(OP_IADD, id(x), call("f", {}), 1), VV_UNSAFE, 0},
      {Make_Node_2(TO_COMMA, let(id(x), k(1)), id(x), 1), VV_UNSAFE, 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Var_Set set = Value_Variables(rows[i].value);
    EXPECT_EQ(set.flags, rows[i].flags) << "row " << i;
    if (!(set.flags & VV_UNSAFE)) {
      EXPECT_EQ(set.vars.size(), rows[i].vars) << "row " << i;
    }
  }
}

TEST_F(ScalarSetsTest, StatementInterference) {
  ST *x = var("x", SCLASS_LOCAL), *y = var("y", SCLASS_LOCAL), *g = var("g", SCLASS_EXTERN);
  ST *s = var("s", SCLASS_STATIC);
  ST *p = var("p", SCLASS_LOCAL, Make_Ptr_TY(BETYPE_TY(BETYPE_I4)));
  ST *arr = var("arr", SCLASS_LOCAL, Make_Array_TY(BETYPE_TY(BETYPE_I4), 4, 4));
  ND *of_x = id(x), *of_g = id(g), *of_s = id(s);
  ND *through_p = Make_Node_1(TO_DEREF, id(p), 1);
  ND *goto_l = Make_Node_1(TO_GOTO, Make_Label_Node(New_Label_ST()), 1);
  struct Row {
    const char *what;
    ND *value;
    ND *statement;
    bool interferes;
  } rows[] = {
      {"x = 1 against x", of_x, let(id(x), k(1)), true},
      {"y = x against x", of_x, let(id(y), id(x)), false},
      {"*p = 1 against x", of_x, let(Make_Node_1(TO_DEREF, id(p), 1), k(1)), false},
      {"*p = 1 against g", of_g, let(Make_Node_1(TO_DEREF, id(p), 1), k(1)), true},
      {"*p = 1 against *p", through_p, let(Make_Node_1(TO_DEREF, id(p), 1), k(2)), true},
      {"arr[x] = 1 against x", of_x, let(Make_Node_2(TO_ARRAYELT, id(arr), id(x), 1), k(1)), false},
      {"f() against x", of_x, call("f", {}), false},
      {"f() against g", of_g, call("f", {}), true},
      {"f() against s", of_s, call("f", {}), true},
      {"f(&x by reference) against x", of_x, call("f", {Make_Node_1(TO_REF, id(x), 1)}), true},
      {"f(&y by reference) against x", of_x, call("f", {Make_Node_1(TO_REF, id(y), 1)}), false},
      {"f(&x) against x", of_x, call("f", {Make_Node_1(TO_VAL, Make_Node_1(TO_ADDR, id(x), 1), 1)}), true},
      {"asm naming x", of_x, call(".i4.asm.gnu", {id(x)}), true},
      {"goto against x", of_x, goto_l, true},
      {"label against x", of_x, Make_Label_Node(New_Label_ST()), true},
      {"nested x = 1 in a block", of_x,
       Make_Node_2(TO_BLOCK, let(id(y), k(2)), Make_Node_2(TO_LOGIF, id(y), let(id(x), k(1)), 1), 1), true},
  };
  for (const Row &r : rows) {
    const Var_Set set = Value_Variables(r.value);
    EXPECT_EQ(Statement_Interferes(set, set.flags, r.statement), r.interferes) << r.what;
  }
  // Read mode: only reads of the set and dereferences count.
  const Var_Set xs = Value_Variables(of_x);
  EXPECT_TRUE(Statement_Interferes(xs, VV_READ_MODE, let(id(y), id(x))));
  EXPECT_FALSE(Statement_Interferes(xs, VV_READ_MODE, let(id(y), k(1))));
  EXPECT_FALSE(Statement_Interferes(xs, VV_READ_MODE, goto_l));
  // A volatile is never unchanged.
  TY *vol = Copy_TY(BETYPE_TY(BETYPE_I4));
  vol->flags |= TYF_VOLATILE;
  EXPECT_FALSE(Variable_Unchanged_By(var("v", SCLASS_LOCAL, vol), let(id(y), k(1))));
  EXPECT_TRUE(Variable_Unchanged_By(x, let(id(y), k(1))));
}

TEST_F(ScalarSetsTest, AddressedVariablesAndReturnsTwice) {
  ST *x = var("x", SCLASS_LOCAL), *y = var("y", SCLASS_LOCAL), *i = var("i", SCLASS_LOCAL);
  ST *arr = var("arr", SCLASS_LOCAL, Make_Array_TY(BETYPE_TY(BETYPE_I4), 4, 4));
  ND *root = Make_Node_3(
      TO_BLOCK, call("f", {Make_Node_1(TO_ADDR, Make_Node_2(TO_ARRAYELT, id(arr), id(i), 1), 1)}),
      call("g", {Make_Node_1(TO_REF, id(x), 1)}), let(id(y), id(i)), 1);
  const auto addressed = Addressed_Variables(root);
  EXPECT_EQ(addressed.count(arr), 1u);
  EXPECT_EQ(addressed.count(x), 1u);
  EXPECT_EQ(addressed.count(i), 0u) << "an index is a value";
  EXPECT_EQ(addressed.count(y), 0u);
  EXPECT_FALSE(Tree_Calls_Returns_Twice(root));
  for (const char *name : {"setjmp", "_setjmp", "__sigsetjmp", "vfork", "__builtin_setjmp"})
    EXPECT_TRUE(Tree_Calls_Returns_Twice(Make_Node_2(TO_BLOCK, root, call(name, {}), 1))) << name;
}

}  // namespace
