#include "com/ir/tn.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/const_tree.h"

namespace {

using namespace be_ir_test;

TEST(TnTables, NumbersAndLiterals) {
  start_routine();
  TN *a = New_TN(4, false, false);
  EXPECT_EQ(a->number, 2);
  EXPECT_EQ(TN_Align_Code(a), 2);
  TN *lit = Gen_Lit_TN(5, 4);
  EXPECT_EQ(lit->number, 1);
  EXPECT_EQ(TN_By_Number(1), lit);
  EXPECT_EQ(Gen_Lit_TN(5, 4), lit);
  EXPECT_NE(Gen_Lit_TN(5, 8), lit);
  TN *b = New_TN(8, true, false);
  EXPECT_EQ(b->number, 3);  // literals take no ordinary number
  EXPECT_EQ(TN_Align_Code(b), 3);
  EXPECT_TRUE(b->flags & TN_FLOAT);
  // A floating TN with the same payload is never taken as a literal.
  b->flags |= TN_LIT | TN_HAS_VALUE;
  b->value = 9;
  EXPECT_NE(Gen_Lit_TN(9, 8), b);
  EXPECT_EQ(Literal_TN(1), lit);
}

TEST(TnTables, SymbolLiteralsAndTheirHash) {
  start_routine();
  TN *m = Gen_Sym_Lit_TN("main", false);
  EXPECT_EQ(Gen_Sym_Lit_TN("main", false), m);
  EXPECT_NE(Gen_Sym_Lit_TN("main", true), m);
  EXPECT_STREQ(m->sym, "main");
  EXPECT_EQ(m->size, 4);
  EXPECT_EQ(m->flags & (TN_LIT | TN_HAS_VALUE), (uint32_t)TN_LIT);
  // Nine bytes: the running hash over all of them.
  uint32_t h = 0;
  const char *nine = "abcdefghi";
  h = (uint32_t)nine[0];
  for (int i = 1; i < 9; ++i) h = h * 17 + (uint32_t)nine[i];
  EXPECT_EQ(Sym_Lit_Hash(nine), h % 83);
  // Ten bytes and more: only the nine sampled bytes count.
  EXPECT_EQ(Sym_Lit_Hash("abcdefghij"), Sym_Lit_Hash("abcXefghij"));
  EXPECT_EQ(Sym_Lit_Hash("a0cdefghijklmnop"), Sym_Lit_Hash("a0cdeQghijklmnop"));
}

TEST(TnTables, TableGrowsByAThousand) {
  // A fresh context: the table of an earlier routine keeps its size.
  release_pu_context();
  start_routine();
  for (int i = 0; i < 206; ++i) New_TN(4, false, false);
  EXPECT_EQ(PU().tn_capacity, 207);
  TN *t = New_TN(4, false, false);  // number 208
  EXPECT_EQ(t->number, 208);
  EXPECT_EQ(PU().tn_capacity, 1207);
  EXPECT_EQ(TN_By_Number(208), t);
}

TEST(TnTables, AlignmentCodeOfSixteenByteAccessesFitsItsField) {
  start_routine();
  TN *t = New_TN(16, false, true);
  Set_TN_Align_Code(t, 4);
  EXPECT_EQ(TN_Align_Code(t), 4);
  EXPECT_FALSE(t->flags & TN_VECTOR ? false : true);
  Set_TN_Align_Code(t, 1);
  EXPECT_EQ(TN_Align_Code(t), 1);
  EXPECT_TRUE(t->flags & TN_VECTOR);
}

TEST(InsTable, IdenticalInstructionsAreReused) {
  start_routine();
  Irb = IRB_State{};
  IR_Building_Stage = false;
  TN *a = New_TN(4, false, false), *b = New_TN(4, false, false);
  INS *x = Gen_Op_INS(nullptr, OP_IADD, nullptr, 4, false, false, 2, a, b);
  EXPECT_TRUE(Irb.new_ins);
  EXPECT_EQ(x->number, 1);
  INS *y = Gen_Op_INS(nullptr, OP_IADD, nullptr, 4, false, false, 2, a, b);
  EXPECT_EQ(y, x);
  EXPECT_FALSE(Irb.new_ins);
  // One made under force_new is never found again.
  INS *f = Gen_Op_INS(nullptr, OP_ISUB, nullptr, 4, true, false, 2, a, b);
  EXPECT_EQ(f->number, 0);
  EXPECT_NE(Gen_Op_INS(nullptr, OP_ISUB, nullptr, 4, false, false, 2, a, b), f);
  // The commuted form matches only with debug flag 39.
  INS *lt = Gen_Op_INS(nullptr, OP_ILT, nullptr, 4, false, false, 2, a, b);
  EXPECT_NE(Gen_Op_INS(nullptr, OP_IGT, nullptr, 4, false, false, 2, b, a), lt);
  set_trace_flag(-6, 39);
  Init_TN_Tables();
  TN *c = New_TN(4, false, false), *d = New_TN(4, false, false);
  INS *lt2 = Gen_Op_INS(nullptr, OP_ILT, nullptr, 4, false, false, 2, c, d);
  EXPECT_EQ(Gen_Op_INS(nullptr, OP_IGT, nullptr, 4, false, false, 2, d, c), lt2);
  EXPECT_NE(Gen_Op_INS(nullptr, OP_IGT, nullptr, 4, false, true, 2, d, c), lt2);
  clear_trace_flag(-6, 39);
  IR_Building_Stage = true;
}

TEST(InsTable, LiveResultsRedefinedSinceAreNotReused) {
  start_routine();
  Irb = IRB_State{};
  IR_Building_Stage = true;
  Cur_Def_Stamp = 1;
  TN *a = New_TN(4, false, false);
  INS *x = Gen_Op_INS(nullptr, OP_INEGATE, nullptr, 4, false, false, 1, a);
  x->result->flags |= TN_LIVE;
  Cur_Def_Stamp = 2;
  INS *y = Gen_Op_INS(nullptr, OP_INEGATE, nullptr, 4, false, false, 1, a);
  EXPECT_NE(y, x);
  EXPECT_EQ(y->number, 0);
  EXPECT_TRUE(Irb.new_ins);
  // An invariant result is reused whatever the stamp.
  x->result->flags |= TN_INVARIANT;
  Cur_Def_Stamp = 3;
  EXPECT_EQ(Gen_Op_INS(nullptr, OP_INEGATE, nullptr, 4, false, false, 1, a), x);
}

TEST(InsTable, FullRecordsChainAnother) {
  start_routine();
  Irb = IRB_State{};
  IR_Building_Stage = false;
  // Instructions whose operands differ by multiples of the table size all
  // hash alike; 760 of them overflow one record.
  std::vector<INS *> made;
  TN *base = New_TN(4, false, false);
  for (int i = 0; i < 760; ++i) {
    INS probe{};
    probe.opcode = OP_COPY;
    probe.count = 1;
    probe.ops[0] = reinterpret_cast<TN *>(reinterpret_cast<uintptr_t>(base) + (uintptr_t)i * 1013u * 4096u);
    int fresh;
    made.push_back(Find_Or_Enter_INS(&probe, 4, &fresh, false));
    ASSERT_EQ(fresh, 1);
  }
  // Every one is found again, across both records.
  for (int i = 0; i < 760; ++i) {
    INS probe{};
    probe.opcode = OP_COPY;
    probe.count = 1;
    probe.ops[0] = made[i]->ops[0];
    EXPECT_EQ(Find_Or_Enter_INS(&probe, 4, nullptr, false), made[i]);
  }
  INS other{};
  other.opcode = OP_COPY;
  other.count = 1;
  other.ops[0] = New_TN(4, false, false);
  EXPECT_EQ(Find_Or_Enter_INS(&other, 4, nullptr, false), nullptr);
  IR_Building_Stage = true;
}

// Look-ups that compare source trees walk the entries of their key until
// a run of them differs only in its trees, then go by tree keys: each
// finds the first equal entry either way, and entries made by look-ups
// that do not compare trees are found by trees afterwards.
TEST(InsTable, SourceTreesFoundBeforeAndAfterALongRunOfOneKey) {
  start_routine();
  Irb = IRB_State{};
  IR_Building_Stage = false;
  TN *a = New_TN(4, false, false);
  auto look = [&](TN *op, int value, int *fresh, bool trees) {
    INS probe{};
    probe.opcode = OP_COPY;
    probe.count = 1;
    probe.ops[0] = op;
    probe.source = Make_Int_Const_Node(value, BETYPE_I4);  // a new node each time
    return Find_Or_Enter_INS(&probe, 4, fresh, trees);
  };
  std::vector<INS *> made;
  int fresh = 0;
  for (int i = 0; i < 3; ++i) {
    made.push_back(look(a, i, &fresh, true));
    EXPECT_EQ(fresh, 1);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(look(a, i, nullptr, true), made[i]);
  for (int i = 3; i < 40; ++i) {
    made.push_back(look(a, i, &fresh, true));
    EXPECT_EQ(fresh, 1);
  }
  for (int i = 0; i < 40; ++i) EXPECT_EQ(look(a, i, nullptr, true), made[i]) << i;
  EXPECT_EQ(look(a, 40, nullptr, true), nullptr);
  TN *b = New_TN(4, false, false);
  INS *plain = look(b, 7, &fresh, false);
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(look(b, 7, nullptr, true), plain);
  EXPECT_EQ(look(b, 8, nullptr, true), nullptr);
  IR_Building_Stage = true;
}

TEST(Blocks, NumberingInsertionAndDeletion) {
  start_routine();
  Irb = IRB_State{};
  BB *b0 = New_BB();
  EXPECT_EQ(b0->number, 0);
  EXPECT_EQ(New_BB()->number, 1);
  Irb.cur_bb = b0;
  Irb.cur_insch = nullptr;
  TN *a = New_TN(4, false, false);
  INS *i1 = Gen_INS(1), *i2 = Gen_INS(1), *i3 = Gen_INS(1);
  i1->ops[0] = i2->ops[0] = i3->ops[0] = a;
  Append_INS(i1);
  Append_INS(i2);
  EXPECT_EQ(b0->first->ins, i1);
  EXPECT_EQ(b0->last->ins, i2);
  INSCH *first = Insert_INS(i3, b0->first, b0, true, nullptr);
  EXPECT_EQ(b0->first, first);
  EXPECT_EQ(first->next->ins, i1);
  Delete_Current_INS();
  EXPECT_EQ(b0->last->ins, i1);
  EXPECT_EQ(Irb.cur_insch, b0->last);
  // Released links are reused first.
  INSCH *freed = PU().insch_free;
  ASSERT_NE(freed, nullptr);
  EXPECT_EQ(Insert_INS(i2, nullptr, b0, false, nullptr), freed);
  BB *empty = Alloc_BB();
  INSCH *only = Add_INS_To_BB(true, empty, i1);
  EXPECT_EQ(empty->first, only);
  EXPECT_EQ(empty->last, only);
}

TEST(Blocks, InstructionStorageSizes) {
  start_routine();
  // Consecutive instructions lie back to back in the routine's pool.
  char *i0 = (char *)Gen_INS(0);
  char *i1 = (char *)Gen_INS(1);
  char *i3 = (char *)Gen_INS(3);
  EXPECT_EQ(i3 - i1, (ptrdiff_t)((offsetof(INS, ops) + sizeof(TN *) + 7) & ~7u));
  EXPECT_GE(i1 - i0, (ptrdiff_t)offsetof(INS, ops));
  EXPECT_STREQ(Cond_Name(17), "s==0");
  EXPECT_STREQ(Cond_Name(61), "never");
  EXPECT_STREQ(BB_Kind_Name(BB_VARGOTO), "VARGOTO");
}

TEST(Blocks, ConditionalEndsUseTheZeroTNAndLiterals) {
  start_routine();
  Irb = IRB_State{};
  static TN *left;
  left = New_TN(4, false, false);
  PU().zero_tn = New_TN(4, false, false);
  IRB_Hooks h{};
  h.expr = [](ND *tree) -> TN * { return tree->opcode == TK_ID ? left : New_TN(4, false, false); };
  h.imm_fits_compare = [](const TCON *c, int) { return (int32_t)c->value[0] < 32768; };
  Install_IRB_Hooks(h);
  BB *b = New_BB();
  BB *t = Alloc_BB(), *f = Alloc_BB();
  ST *x = New_ST(0, 0);
  x->ty = BETYPE_TY(BETYPE_I4);
  auto cmp = [&](int32_t v) {
    return Make_Node_2(OP_ILT, Make_ID_Node(x), Make_Int_Const_Node(v, BETYPE_I4), 1);
  };
  Set_BB_Logif(cmp(0), 4, t, f);
  EXPECT_EQ(b->kind, BB_LOGIF);
  EXPECT_EQ(b->left, left);
  EXPECT_EQ(b->right, PU().zero_tn);
  EXPECT_FALSE(left->flags & TN_LIVE);
  Set_BB_Logif(cmp(12), 4, t, f);
  EXPECT_EQ(b->right, Gen_Lit_TN(12, 4));
  Set_BB_Logif(cmp(100000), 4, t, f);
  EXPECT_FALSE(b->right->flags & TN_LIT);
  Install_IRB_Hooks(IRB_Hooks{});
}

}  // namespace
