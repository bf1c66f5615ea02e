/*
 * Checks constant leaves and trees, the data written for read-only constants, the constant pool,
 * and the scope and value stacks. A constant node refers to a symbol, and Gen_Read_Only_Constant
 * either gives that symbol a label and writes its data at once or, under the pool setting, queues
 * it for the routine. The constant pool and the scope stack are global, so their tests reset them
 * before relying on offsets or depths.
 */
#include "com/ir/const_tree.h"

#include <gtest/gtest.h>

#include <cstring>

#include "com/be_ir_test_env.h"
#include "com/ir/scope_stack.h"
#include "com/ir/tn.h"

namespace {

using namespace be_ir_test;

TEST(ConstTree, LeavesShareTheirConstantSymbol) {
  start_routine();
  // The nodes are made afresh while the symbol is looked up by value and type, so two I4 fives
  // share one symbol and the U4 five further down has its own.
  ND *a = Make_Int_Const_Node(5, BETYPE_I4);
  ND *b = Make_Int_Const_Node(5, BETYPE_I4);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->st, b->st);
  EXPECT_EQ(a->opcode, TK_INT_CONST);
  EXPECT_EQ(Make_Int_Const_Node(5, BETYPE_U4)->opcode, TK_LOG_CONST);
  EXPECT_NE(Make_Int_Const_Node(5, BETYPE_U4)->st, a->st);
  EXPECT_EQ(Make_Const_Node(TCON{BETYPE_BAD, {0, 0, 0, 0}}), nullptr);
  TCON t;
  ND *tas = Make_Node_2(TO_TAS, Make_TY_Node(BETYPE_TY(BETYPE_I4)), a, 1);
  // The cast is looked through to the constant in its second kid. The result is the type code, and
  // 0 means that the node is not a constant.
  EXPECT_EQ(Is_Const_Node(tas, &t), BETYPE_I4);
  EXPECT_EQ(t.value[0], 5u);
  // Constant operands are not enough: the addition is not evaluated here, so the node does not
  // count as a constant.
  EXPECT_EQ(Is_Const_Node(Make_Node_2(OP_IADD, a, b, 1)), 0);
  EXPECT_EQ(Make_Zero_Const_Node(BETYPE_R8)->opcode, TK_DOUBLE_CONST);
}

TEST(ConstTree, ConditionsOfConstants) {
  start_routine();
  ND *two = Make_Int_Const_Node(2, BETYPE_I4), *three = Make_Int_Const_Node(3, BETYPE_I4);
  ND *m1 = Make_Int_Const_Node(-1, BETYPE_I4);
  EXPECT_EQ(Eval_Const_Condition(4, two, three), 1);   // signed <
  EXPECT_EQ(Eval_Const_Condition(4, m1, three), 1);
  // As unsigned 32-bit values, -1 is 4294967295, which is not below 3.
  EXPECT_EQ(Eval_Const_Condition(8, m1, three), 0);    // unsigned <
  EXPECT_EQ(Eval_Const_Condition(38, Make_Int_Const_Node(4, BETYPE_I4), two), 1);  // bit 2 set
  EXPECT_EQ(Eval_Const_Condition(17, two, three), 0);
}

TEST(ConstTree, ConstantExpressions) {
  start_routine();
  ST *f = New_Func_ST(0);
  f->name = "strlen";
  ND *call = Make_Node_2(TO_CALL, Make_ID_Node(f), Make_Int_Const_Node(1, BETYPE_I4), 1);
  EXPECT_EQ(Is_Const_Expr_Tree(call), 0);
  f->flags_c |= C_CONST_FUNC;
  // The flag on the function symbol decides this, not its name: the same call was refused above
  // with the name already set.
  EXPECT_EQ(Is_Const_Expr_Tree(call), 1);
  ND *sum = Make_Node_2(OP_IADD, Make_Int_Const_Node(1, BETYPE_I4), Make_Int_Const_Node(2, BETYPE_I4), 1);
  EXPECT_EQ(Is_Const_Expr_Tree(sum), 1);
  ST *v = New_ST(0, 0);
  v->ty = BETYPE_TY(BETYPE_I4);
  // One variable leaf spoils the whole tree, although the other operand was accepted just before.
  EXPECT_EQ(Is_Const_Expr_Tree(Make_Node_2(OP_IADD, Make_ID_Node(v), sum, 1)), 0);
}

TEST(ConstTree, ReadOnlyConstantsGetLabelsAndData) {
  start_routine();
  IR_Building_Stage = true;
  ND *i5 = Make_Int_Const_Node(5, BETYPE_I4);
  std::string out = capture_data([&] { Gen_Read_Only_Constant(i5->st); });
  ASSERT_NE(i5->st->base, nullptr);
  // Only the prefix of the label is fixed, so the expected text is built from the name the symbol
  // was given.
  std::string label = i5->st->base->name;
  EXPECT_EQ(label.rfind("..Lcnst", 0), 0u);
  EXPECT_EQ(out, "\t.rodata\n\n\t.align\t2\n" + label + ": \n\t.size\t" + label + ",4\t\n\t.type\t" + label +
                     ",@object\t\n\t.long\t0x5\t # 5\n");
  // The same bits under the other signedness share the label: nothing more is written.
  ND *u5 = Make_Int_Const_Node(5, BETYPE_U4);
  std::string again = capture_data([&] { Gen_Read_Only_Constant(u5->st); });
  EXPECT_EQ(again, "");
  // The two symbols stay distinct and share only their base.
  EXPECT_EQ(u5->st->base, i5->st->base);
  // A string constant is written with .ascii and its own size.
  ST *s = Enter_Const_ST("hello, world!", 13, Find_Derived_TY(BETYPE_TY(BETYPE_I1), 13));
  std::string str = capture_data([&] { Gen_Read_Only_Constant(s); });
  EXPECT_NE(str.find("\t.ascii\t\"hello, world!\"\n"), std::string::npos);
  // The size is the 13 characters given, with no terminating zero counted.
  EXPECT_NE(str.find(",13\t\n"), std::string::npos);
  EXPECT_NE(s->base, i5->st->base);
}

TEST(ConstTree, PoolConstantsGoToTheRoutinesPool) {
  start_routine();
  Ctrl_Setting pool(CTRL_constpool, 1);
  IR_Building_Stage = true;
  ND *d = Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 2.5));
  std::string out = capture_data([&] { Gen_Read_Only_Constant(d->st); });
  // Under the pool setting nothing is written now. The symbol is queued and its segment marks it
  // for later.
  EXPECT_EQ(out, "");
  ASSERT_NE(Const_Pool_Symbols(), nullptr);
  EXPECT_EQ(Const_Pool_Symbols()->st, d->st);
  EXPECT_EQ(ST_seg(d->st), SEG_CONST_LATER);
}

TEST(ConstPool, EqualConstantsAreShared) {
  start_routine();
  Reset_Const_Pool();
  const uint32_t one = 1;
  EXPECT_EQ(Add_To_Const_Pool(4, &one, 4), 0);
  EXPECT_EQ(Add_To_Const_Pool(4, &one, 4), 0);
  // Alignment 8 for a 4-byte constant: never shared, placed at the next multiple of 8.
  EXPECT_EQ(Add_To_Const_Pool(8, &one, 4), 8);
  const uint32_t quad[4] = {1, 2, 3, 4};
  // The 4-byte entry at 8 ends at 12, which rounds up to 16 for this alignment. The pool then ends
  // at 32 and takes the largest alignment asked for, 16.
  EXPECT_EQ(Add_To_Const_Pool(16, quad, 16), 16);
  EXPECT_EQ(Const_Pool_Size(), 32);
  EXPECT_EQ(Const_Pool_Align(), 16);
  EXPECT_EQ(Add_To_Const_Pool(16, quad, 16), 16);
  // Growing past 1024 bytes keeps earlier offsets and contents.
  for (uint32_t i = 0; i < 300; ++i) Add_To_Const_Pool(4, &i, 4);
  EXPECT_GT(Const_Pool_Size(), 1024);
  EXPECT_EQ(std::memcmp(Const_Pool_Data() + 16, quad, 16), 0);
}

TEST(ScopeStack, PushPopAndGrowth) {
  Reset_Scope_Stack();
  Scope_Rec *s = nullptr;
  EXPECT_EQ(Pop_Scope(), nullptr);
  EXPECT_EQ(Pop_Scope_Value(&s), -1);
  EXPECT_EQ(Scope_Depth(), 0);
  Scope_Rec recs[12];
  for (int i = 0; i < 12; ++i) {
    recs[i].number = 100 + i;
    // Push_Scope_Value records the current debug scope beside the value, so this global has to be
    // set before each push.
    Cur_Debug_Scope = &recs[i];
    Push_Scope_Value(i);
  }
  EXPECT_EQ(Scope_Depth(), 12);
  EXPECT_TRUE(Scope_On_Stack(&recs[0]));
  // Record i carries the number 100 + i, so 105 is recs[5].
  EXPECT_TRUE(Scope_Number_On_Stack(105));
  EXPECT_EQ(Pop_Scope_Value(&s), 11);
  EXPECT_EQ(s, &recs[11]);
  for (int i = 10; i >= 0; --i) EXPECT_EQ(Pop_Scope(), &recs[i]);
  EXPECT_EQ(Scope_Depth(), 0);
}

TEST(ValueStack, GrowsByDoubling) {
  start_routine();
  Value_Stack st{};
  Init_Value_Stack(&st);
  for (int i = 0; i < 1000; ++i) Int_Stack_Push(&st, i);
  EXPECT_GE(st.capacity, 1000);
  EXPECT_EQ(Int_Stack_Top(&st), 999);
  // Set_Top overwrites the 999 instead of pushing. Popping the 5 and then 998 leaves 997 on top,
  // which the swap below trades for 77.
  Int_Stack_Set_Top(&st, 5);
  EXPECT_EQ(Int_Stack_Pop(&st), 5);
  EXPECT_EQ(Int_Stack_Pop(&st), 998);
  Value_Stack other{};
  Init_Value_Stack(&other);
  Int_Stack_Push(&other, 77);
  Swap_Stack_Tops(&st, &other);
  EXPECT_EQ(Int_Stack_Top(&st), 77);
  EXPECT_EQ(Int_Stack_Top(&other), 997);
}

}  // namespace
