#include "com/ir/tree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/symtab.h"

namespace {

using namespace be_ir_test;

ND *var(const char *name, int betype = BETYPE_I4, int32_t line = 0) {
  ST *st = New_ST(line, 0);
  st->name = name;
  st->ty = BETYPE_TY(betype);
  return Make_ID_Node(st);
}

ND *i4(int32_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

// Nodes, TNs, instructions and their chains come from the routine's pool,
// whose blocks are reused dirty by later routines: each piece is cleared
// as it is handed out, and none outlives the pool.
TEST(TreeNodes, IrPiecesComeClearedFromTheRoutinesPool) {
  start_routine();
  mem_pool *pool = mem_pu_pool();
  ASSERT_NE(pool, nullptr);
  auto in_pool = [&](const void *piece) {
    const char *at = (const char *)piece;
    return at >= pool->current_block && at < pool->current_block + MEM_BLOCK_SIZE;
  };
  // Dirty the pool's blocks, then let the next routine have them.
  for (int i = 0; i < 4; ++i) std::memset(mem_alloc_pu(MEM_BLOCK_SIZE / 2), 0xa5, MEM_BLOCK_SIZE / 2);
  mem_release_pu();
  start_routine(0, false);
  ND *nodes = Alloc_ND_Slots(3);
  TN *tn = New_TN(4, false, false);
  INS *ins = Gen_INS(2);
  ASSERT_TRUE(in_pool(nodes) && in_pool(tn) && in_pool(ins));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(nodes[i].opcode, 0);
    EXPECT_EQ(nodes[i].kids, nullptr);
  }
  EXPECT_EQ(tn->reg, 0);
  EXPECT_EQ(tn->definer, nullptr);
  EXPECT_EQ(ins->count, 2);
  EXPECT_EQ(ins->ops[0], nullptr);
  EXPECT_EQ(ins->ops[1], nullptr);
  EXPECT_EQ(ins->result, nullptr);
  // A request larger than a pool block is served too.
  ND *many = Alloc_ND_Slots(MEM_BLOCK_SIZE / sizeof(ND) + 10);
  EXPECT_EQ(many[MEM_BLOCK_SIZE / sizeof(ND) + 9].opcode, 0);
}

TEST(TreeNodes, KidsTakeTheLineOfTheExpression) {
  start_routine();
  ND *at_decl = var("a", BETYPE_I4, 7);
  ND *other = Make_ID_Node(at_decl->st);
  other->line = 9;
  ND *sum = Make_Node_2(OP_IADD, at_decl, other, 42);
  EXPECT_EQ(sum->kids[0].line, 42);
  EXPECT_EQ(sum->kids[1].line, 9);
  // Kids are copied: the caller's record stays as it was.
  EXPECT_EQ(at_decl->line, 7);
}

TEST(TreeNodes, GotoMarksItsLabelAsJumpTarget) {
  start_routine();
  ST *l = New_Label_ST();
  Make_Node_1(TO_GOTO, Make_Label_Node(l), 1);
  EXPECT_TRUE(l->flags_a & A_JUMP_TARGET);
  ST *m = New_Label_ST();
  Make_Node_1(TO_GOTO, var("p"), 1);
  EXPECT_FALSE(m->flags_a & A_JUMP_TARGET);
}

TEST(TreeNodes, CompactCommaOfOneRealKidIsThatKid) {
  start_routine();
  ND *x = var("x");
  const ND *kids[] = {Static_Noop(), x, Static_Noop()};
  EXPECT_EQ(Make_Node_N_Compact(TO_COMMA, 3, kids), x);
}

TEST(TreeNodes, HugeStatementListsAreRegroupedButJumpTablesAreNot) {
  start_routine();
  std::vector<const ND *> kids;
  ND *stmt = var("s");
  for (int i = 0; i < 70000; ++i) kids.push_back(stmt);
  ND *block = Make_Node_N(TO_BLOCK, 70000, kids.data(), 1);
  ASSERT_EQ(block->nkids, 65535u);
  EXPECT_EQ(block->kids[0].opcode, TO_BLOCK);
  EXPECT_EQ(block->kids[0].nkids, 4466u);
  // A jump table keeps every label in place.
  ND *label = Make_Label_Node(New_Label_ST());
  std::vector<const ND *> labels(70000, label);
  labels[0] = var("selector");
  ND *table = Make_Node_N(TO_COMPGOTO, 70000, labels.data(), 1);
  ASSERT_EQ(table->nkids, 70000u);
  EXPECT_EQ(table->kids[69999].opcode, TK_LABEL);
  EXPECT_EQ(table->kids[0].opcode, TK_ID);
}

TEST(TreeNodes, EqualityComparesLeafPayloads) {
  start_routine();
  ND *x = var("x");
  EXPECT_TRUE(Trees_Equal(Make_ID_Node(x->st), Make_ID_Node(x->st)));
  ST *l = New_Label_ST();
  EXPECT_FALSE(Trees_Equal(Make_Label_Node(l), Make_Label_Node(l)));
  // Different argument numbers and different values are different trees.
  EXPECT_FALSE(Trees_Equal(Make_Arg_Node(1), Make_Arg_Node(2)));
  EXPECT_TRUE(Trees_Equal(Make_Arg_Node(3), Make_Arg_Node(3)));
  EXPECT_FALSE(Trees_Equal(i4(1), i4(2)));
  EXPECT_TRUE(Trees_Equal(i4(5), i4(5)));
  ND *a = Make_Node_2(OP_IADD, x, i4(1), 1);
  ND *b = Make_Node_2(OP_IADD, Make_ID_Node(x->st), i4(1), 2);
  EXPECT_TRUE(Trees_Equal(a, b));
  EXPECT_FALSE(Trees_Equal(a, Make_Node_2(OP_ISUB, x, i4(1), 1)));
}

// The instruction table finds equal trees through their hash: trees the
// comparison calls equal must hash alike, or equal instructions are made
// twice; trees it tells apart should mostly hash apart.
TEST(TreeNodes, HashAgreesWithEquality) {
  start_routine();
  ND *x = var("x");
  ND *y = var("y");
  TY *s = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  FLD *first = Add_TY_Field(nullptr, s, BETYPE_TY(BETYPE_I8), FLD_FIELD, "re", 0);
  FLD *at_zero = Add_TY_Field(nullptr, s, BETYPE_TY(BETYPE_I8), FLD_FIELD, "alias", 0);
  FLD *second = Add_TY_Field(nullptr, s, BETYPE_TY(BETYPE_I8), FLD_FIELD, "im", 8);
  auto member = [&](ND *obj, FLD *f) { return Make_Node_2(TO_MOS, obj, Make_FLD_Node(f), 1); };
  struct Pair {
    ND *a, *b;
  };
  // Equal pairs, the field case by offset as the comparison sees it.
  const Pair equal[] = {
      {Make_Node_2(OP_IADD, x, i4(1), 1), Make_Node_2(OP_IADD, Make_ID_Node(x->st), i4(1), 2)},
      {member(x, first), member(Make_ID_Node(x->st), at_zero)},
      {Make_Arg_Node(3), Make_Arg_Node(3)},
  };
  for (const Pair &p : equal) {
    ASSERT_TRUE(Trees_Equal(p.a, p.b));
    EXPECT_EQ(Tree_Hash(p.a), Tree_Hash(p.b));
  }
  const Pair different[] = {
      {Make_Node_2(OP_IADD, x, i4(1), 1), Make_Node_2(OP_IADD, y, i4(1), 1)},
      {member(x, first), member(x, second)},
      {member(x, first), member(y, first)},
      {i4(1), i4(2)},
      {Make_Arg_Node(1), Make_Arg_Node(2)},
  };
  for (const Pair &p : different) {
    ASSERT_FALSE(Trees_Equal(p.a, p.b));
    EXPECT_NE(Tree_Hash(p.a), Tree_Hash(p.b));
  }
  // A tree too deep to walk whole still hashes, and equal deep trees alike.
  ND *deep = x, *deep_copy = Make_ID_Node(x->st);
  for (int i = 0; i < 100000; ++i) {
    deep = Make_Node_2(OP_IADD, i4(i), deep, 1);
    deep_copy = Make_Node_2(OP_IADD, i4(i), deep_copy, 1);
  }
  EXPECT_EQ(Tree_Hash(deep), Tree_Hash(deep_copy));
  // Long sums that differ in their last term: the walk must not spend
  // itself on the left spine, or every sum of a long chain hashes alike.
  ND *sum = x;
  for (int i = 0; i < 100; ++i) sum = Make_Node_2(OP_IADD, sum, Make_Node_2(OP_IMPY, x, i4(i), 1), 1);
  EXPECT_NE(Tree_Hash(Make_Node_2(OP_IADD, sum, i4(1), 1)), Tree_Hash(Make_Node_2(OP_IADD, sum, i4(2), 1)));
}

TEST(TreeNodes, SubstitutionCopiesAndRefolds) {
  start_routine();
  ND *x = var("x");
  ND *y = var("y");
  // (x + y) * x with x := 3 gives (3 + y) * 3, refolded into y * 3 + 9;
  // the original is untouched.
  ND *t = Make_Node_2(OP_IMPY, Make_Node_2(OP_IADD, x, y, 1), x, 1);
  ND *r = Substitute_Throughout_Tree(t, i4(3), x);
  EXPECT_EQ(t->kids[1].st, x->st);
  ASSERT_EQ(r->opcode, OP_IADD);
  TCON c;
  // Folding puts constants second.
  EXPECT_TRUE(Is_Const_Node(&r->kids[1], &c));
  EXPECT_EQ(c.value[0], 9u);
  EXPECT_EQ(r->kids[0].opcode, OP_IMPY);
  // With y := 4 as well, the whole tree folds to 21.
  ND *r2 = Substitute_Throughout_Tree(r, i4(4), y);
  ASSERT_TRUE(Is_Const_Node(r2, &c));
  EXPECT_EQ(c.value[0], 21u);
  // No occurrence: still a new tree.
  ND *r3 = Substitute_Throughout_Tree(t, i4(4), var("z"));
  EXPECT_NE(r3, t);
  EXPECT_TRUE(Trees_Equal(r3, t));
}

TEST(TreeNodes, CopiesAreDeepOrShallow) {
  start_routine();
  ND *t = Make_Node_2(OP_IADD, Make_Node_1(OP_INEGATE, var("a"), 1), var("b"), 1);
  ND *deep = Copy_Tree(t);
  EXPECT_NE(deep->kids, t->kids);
  EXPECT_NE(deep->kids[0].kids, t->kids[0].kids);
  ND *shallow = Copy_Node_Shallow(t);
  EXPECT_NE(shallow->kids, t->kids);
  EXPECT_EQ(shallow->kids[0].kids, t->kids[0].kids);
  EXPECT_EQ(Copy_Node(t)->kids, t->kids);
  EXPECT_TRUE(Trees_Equal(Copy_Tree_File(t), t));
}

TEST(TreeNodes, FreshTemporariesForCopiedDeclarations) {
  start_routine();
  ND *tmp = Gen_Radical_Var(BETYPE_TY(BETYPE_I4));
  ND *body = Make_Node_2(TO_LET, tmp, i4(1), 1);
  ND *decl = Make_Node_2(TO_TEMP_DECL, body, tmp, 1);
  ND *c = Copy_Tree_Fresh_Temps(decl);
  ST *fresh = c->kids[1].st;
  EXPECT_NE(fresh, tmp->st);
  EXPECT_EQ(c->kids[0].kids[0].st, fresh);
  EXPECT_EQ(decl->kids[0].kids[0].st, tmp->st);
}

TEST(TreeNodes, ConvertNodesByElementType) {
  start_routine();
  ND *x = var("x");
  EXPECT_EQ(Make_Convert_Node(BETYPE_TY(BETYPE_U2), x)->opcode, TO_TAS_L2);
  EXPECT_EQ(Make_Convert_Node(BETYPE_TY(BETYPE_R8), x)->opcode, TO_TAS_R8);
  ND *p = Make_Convert_Node(Make_Ptr_TY(BETYPE_TY(BETYPE_I4)), x);
  EXPECT_EQ(p->opcode, TO_TAS);
  EXPECT_EQ(p->kids[0].opcode, TO_TY);
}

}  // namespace
