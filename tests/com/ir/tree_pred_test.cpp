/*
 * Checks the questions asked of an expression tree before it is moved, repeated or simplified, and
 * the residue sets that describe where an address may lie. Each test starts a routine, builds
 * small trees by hand and compares the answers with values that can be worked out on paper. The
 * trees are built over symbols, so a test that needs the same variable twice makes a second ID
 * node from the first node's symbol. The last two tests give symbols a base and an offset, since
 * those answers depend on where a variable lives.
 */
#include "com/ir/tree_pred.h"

#include <gtest/gtest.h>

#include "com/be_ir_test_env.h"
#include "com/ir/addr_align.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"

namespace {

using namespace be_ir_test;

// Makes a new symbol on each call, so two calls with the same name give two different variables.
// To mention a variable again, pass its st to Make_ID_Node.
ND *var(const char *name, TY *ty) {
  ST *st = New_ST(0, 0);
  st->name = name;
  st->ty = ty;
  return Make_ID_Node(st);
}
ND *var(const char *name, int betype = BETYPE_I4) { return var(name, BETYPE_TY(betype)); }
ND *i4(int32_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

TEST(TreePredicates, SideEffectsAndReevaluation) {
  start_routine();
  ND *a = var("a"), *b = var("b");
  ND *sum = Make_Node_2(OP_IADD, a, b, 1);
  EXPECT_FALSE(Has_Side_Effects(sum));
  EXPECT_TRUE(Safe_To_Reevaluate(sum));
  // A comma node counts as a side effect even when both of its operands are plain variables.
  EXPECT_TRUE(Has_Side_Effects(Make_Node_2(TO_COMMA, a, b, 1)));
  // Reading a volatile is an effect in itself, so one volatile operand marks the whole sum, and
  // the bare variable may not be evaluated twice.
  ND *v = var("v", Unique_Volatile_TY(BETYPE_TY(BETYPE_I4)));
  EXPECT_TRUE(Has_Side_Effects(Make_Node_2(OP_IADD, a, v, 1)));
  EXPECT_FALSE(Safe_To_Reevaluate(v));
  ST *f = New_Func_ST(0);
  f->name = "f";
  ND *call = Make_Node_1(TO_CALL, Make_ID_Node(f), 1);
  EXPECT_TRUE(Has_Side_Effects(call));
  EXPECT_TRUE(Tree_Has_Call(Make_Node_2(OP_IADD, call, a, 1)));
  EXPECT_FALSE(Is_Pure_Tree(sum));  // it reads variables
  EXPECT_TRUE(Is_Pure_Tree(Make_Node_2(OP_IADD, i4(1), i4(2), 1)));
}

TEST(TreePredicates, SamenessWithCommutedOperands) {
  start_routine();
  ND *a = var("a"), *b = var("b");
  ND *ab = Make_Node_2(OP_IADD, a, b, 1);
  // Fresh ID nodes over the same two symbols: a match has to come from comparing symbols, not from
  // shared node records.
  ND *ba = Make_Node_2(OP_IADD, Make_ID_Node(b->st), Make_ID_Node(a->st), 1);
  {
    // The inner scope ends this setting before the next one is made, so the same pair of trees is
    // compared under level 0 and then level 2.
    Ctrl_Setting x(CTRL_xopt, 0);
    EXPECT_FALSE(Same_No_Side_Effect_Trees(ab, ba));
  }
  Ctrl_Setting x(CTRL_xopt, 2);
  EXPECT_TRUE(Same_No_Side_Effect_Trees(ab, ba));
  // Swapping the operands of a comparison also reverses its direction: a < b is the same test as b
  // > a, so the opcodes differ while the trees match.
  ND *lt = Make_Node_2(OP_ILT, a, b, 1);
  ND *gt = Make_Node_2(OP_IGT, Make_ID_Node(b->st), Make_ID_Node(a->st), 1);
  EXPECT_TRUE(Same_No_Side_Effect_Trees(lt, gt));
  EXPECT_FALSE(Same_No_Side_Effect_Trees(Make_Arg_Node(1), Make_Arg_Node(2)));
  EXPECT_FALSE(Same_No_Side_Effect_Trees(i4(1), i4(2)));
}

TEST(TreePredicates, NodeCountsAndLabels) {
  start_routine();
  ND *a = var("a");
  // Leaves count nothing: a lone variable gives 0, a sum of two variables 1, and a select over
  // three variables 2.
  EXPECT_EQ(Count_Tree_Nodes(a), 0);
  EXPECT_EQ(Count_Tree_Nodes(Make_Node_2(OP_IADD, a, var("b"), 1)), 1);
  ND *sel = Make_Node_3(TO_SELECT, var("c"), var("t"), var("e"), 1);
  EXPECT_EQ(Count_Tree_Nodes(sel), 2);
  ST *l = New_Label_ST();
  // A label that is merely the target of a goto does not count; one standing as a statement in a
  // block does.
  EXPECT_FALSE(Tree_Has_Label(Make_Node_1(TO_GOTO, Make_Label_Node(l), 1)));
  EXPECT_TRUE(Tree_Has_Label(Make_Node_2(TO_BLOCK, a, Make_Label_Node(l), 1)));
}

TEST(TreePredicates, VariableListsSkipInternalNames) {
  start_routine();
  ND *x = var("x");
  ND *tmp = var(".temp1");
  // The tree is x * .temp1 + x. The repeated x is entered once and the dotted name is left out, so
  // the list is a bare ID node without a comma around it.
  ND *t = Make_Node_2(OP_IADD, Make_Node_2(OP_IMPY, x, tmp, 1), Make_ID_Node(x->st), 1);
  ND *list = Collect_ID_Leaves(nullptr, t);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->opcode, TK_ID);
  EXPECT_EQ(list->st, x->st);
  ND *y = var("y");
  list = Collect_ID_Leaves(list, y);
  EXPECT_EQ(list->opcode, TO_COMMA);
  EXPECT_NE(Find_ID_In_List(y->st, list), nullptr);
  ND *kept = Keep_IDs_In_List(list, y);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->st, y->st);
  // Removing y leaves only x, and removing x then leaves nothing; an empty list is a null pointer,
  // the same value that starts a new list above.
  list = Remove_ID_From_List(list, y);
  EXPECT_EQ(Find_ID_In_List(y->st, list), nullptr);
  EXPECT_EQ(Remove_Tree_From_List(list, x), nullptr);
}

TEST(TreePredicates, BooleanValues) {
  start_routine();
  ND *a = var("a"), *b = var("b");
  ND *lt = Make_Node_2(OP_ILT, a, b, 1);
  EXPECT_TRUE(Is_Bool_Valued(lt));
  // One boolean operand is enough for an AND, because masking with 0 or 1 leaves 0 or 1. An OR
  // lets the other bits of a through, so there it is not enough.
  EXPECT_TRUE(Is_Bool_Valued(Make_Node_2(OP_BAND, lt, a, 1)));
  EXPECT_FALSE(Is_Bool_Valued(Make_Node_2(OP_BOR, lt, a, 1)));
  // 1 - lt is logical negation: it gives 1 or 0.
  EXPECT_TRUE(Is_Bool_Valued(Make_Node_2(OP_ISUB, i4(1), lt, 1)));
  EXPECT_TRUE(Is_Bool_Valued(i4(1)));
  EXPECT_FALSE(Is_Bool_Valued(i4(2)));
  // The mask bounds the value: 0xff needs 8 bits, 0x1ff needs 9. Below, 0x7fff shifted right by 8
  // leaves at most 0x7f, which fits again.
  EXPECT_TRUE(Fits_Width(Make_Node_2(OP_BAND, a, i4(0xff), 1), 8, true));
  EXPECT_FALSE(Fits_Width(Make_Node_2(OP_BAND, a, i4(0x1ff), 1), 8, true));
  EXPECT_TRUE(Fits_Width(Make_Node_2(OP_LSHR, Make_Node_2(OP_BAND, a, i4(0x7fff), 1), i4(8), 1), 8, true));
}

TEST(TreePredicates, SavingSubtreesInTemporaries) {
  start_routine();
  ND *a = var("a"), *b = var("b");
  ND *save = nullptr;
  // A plain variable needs no temporary: it comes back itself, and the save tree is the shared
  // no-op rather than null.
  ND *r = Save_Subtree_In_Temp(a, nullptr, true, &save);
  EXPECT_EQ(r, a);
  EXPECT_EQ(save, Static_Noop());
  r = Save_Subtree_In_Temp(Make_Node_2(OP_IADD, a, b, 1), nullptr, true, &save);
  EXPECT_EQ(r->opcode, TK_ID);
  EXPECT_EQ(save->opcode, TO_LET);
  EXPECT_EQ(save->kids[0].st, r->st);
  ND *obj = var("s", Find_Derived_TY(BETYPE_TY(BETYPE_I4), 4));
  ND *elt = Make_Node_2(TO_ARRAYELT, obj, Make_Node_2(OP_IADD, a, b, 1), 1);
  // With false as the third argument the element access itself stays in place, and only its
  // computed subscript moves to a temporary.
  r = Save_Subtree_In_Temp(elt, nullptr, false, &save);
  EXPECT_EQ(r->opcode, TO_ARRAYELT);
  EXPECT_EQ(r->kids[1].opcode, TK_ID);
  EXPECT_EQ(Log2_Exact(64), 6);
  // 65 is not a power of two, which is reported as 33, beyond any bit number of a word.
  EXPECT_EQ(Log2_Exact(65), 33);
  EXPECT_EQ(Log2_Floor(0), -1);
  // The second argument is the high word, so the value is 2 to the 32nd.
  EXPECT_EQ(Log2_64(0, 1), 32);
}

// Bit n of the result is set when the address may be n modulo 8. Offset 12 gives residue 4, hence
// 0x10. Stepping from there by 2 reaches 4, 6, 0 and 2, hence 0x55, while stepping by 8 stays at
// 4.
TEST(AddressAlignment, ResidueSets) {
  start_routine(0);
  TY *i2arr = Find_Derived_TY(BETYPE_TY(BETYPE_I2), 8);
  TY *i8arr = Find_Derived_TY(BETYPE_TY(BETYPE_I8), 4);
  auto at_frame = [](const char *name, TY *ty, int32_t ofst) {
    ST *st = New_ST(0, 0);
    st->name = name;
    st->ty = ty;
    Set_ST_sclass(st, SCLASS_LOCAL);
    st->base = PU().frame_st;
    st->ofst = ofst;
    return Make_ID_Node(st);
  };
  ND *x = at_frame("x", BETYPE_TY(BETYPE_I4), 12);
  EXPECT_EQ(s_Possible_Alignment(x), 0x10);
  ND *a2 = at_frame("a2", i2arr, 12);
  EXPECT_EQ(s_Possible_Alignment(Make_Node_2(TO_ARRAYELT, a2, var("i"), 1)), 0x55);
  ND *a8 = at_frame("a8", i8arr, 12);
  EXPECT_EQ(s_Possible_Alignment(Make_Node_2(TO_ARRAYELT, a8, var("i"), 1)), 0x10);
  // A deferred local answers from its type, not its provisional home.
  ND *d = at_frame("d", BETYPE_TY(BETYPE_I4), 12);
  // A 4-byte type allows residues 0 and 4, bits 0x11; the home at 12 alone would have given 0x10.
  d->st->flags_c |= C_DEFERRED;
  EXPECT_EQ(s_Possible_Alignment(d), 0x11);
  // A member at offset 3 of an 8-aligned object.
  TY *s = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  FLD *f = Add_TY_Field(nullptr, s, BETYPE_TY(BETYPE_I1), FLD_FIELD, "c", 3);
  ND *obj = at_frame("o", s, 16);
  // 16 + 3 is 19, residue 3, so only bit 3 is set.
  EXPECT_EQ(s_Possible_Alignment(Make_Node_2(TO_MOS, obj, Make_FLD_Node(f), 1)), 8);
}

TEST(AddressAlignment, OffsetsFromKnownBases) {
  start_routine(0);
  ST *x = New_ST(0, 0);
  x->name = "x";
  x->ty = Find_Derived_TY(BETYPE_TY(BETYPE_I1), 16);
  Set_ST_sclass(x, SCLASS_LOCAL);
  x->base = PU().stack_st;
  x->ofst = 0;
  // The variable starts at 0 in its base, so adding 8 to its address gives offset 8.
  ND *addr = Make_Node_2(OP_IADD, Make_Node_1(TO_ADDR, Make_ID_Node(x), 1), i4(8), 1);
  int32_t ofst, size;
  Address_Of_Expr(addr, 0xff, &ofst, &size);
  EXPECT_EQ(ofst, 8);
  EXPECT_EQ(size, 8);
  ST *e = New_ST(0, 0);
  e->ty = BETYPE_TY(BETYPE_I4);
  Set_ST_sclass(e, SCLASS_EXTERN);
  // An external symbol has no known place, and both outputs report that as -1.
  Address_Alignment(Make_ID_Node(e), 0xff, &ofst, &size);
  EXPECT_EQ(ofst, -1);
  EXPECT_EQ(size, -1);
}

}  // namespace
