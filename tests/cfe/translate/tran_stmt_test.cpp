// Statement and expression translation on hand-built IL, checked by the
// back end's tree printer (the C-like form).
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <deque>
#include <string>
#include <vector>

#include "../il_fixture.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/translate.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"

namespace {

class TranStmt : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    init_ctrl_table("korvoyorcf");
    if (!Cur_PU) create_pu_context();
    data = std::tmpfile();
    Set_Asm_Data_Stream(data);
    reset_tran_links();
    reset_tran_globals();
    reset_static_data();
    Init_Stab();
    Init_Trees();
    Init_Tran_Types();
    Init_PU_Frame_Syms();
  }
  void TearDown() override {
    Set_Asm_Data_Stream(nullptr);
    std::fclose(data);
    IlFixture::TearDown();
  }

  // A file-scope int defined here, with its data written.
  il_variable* global(const char* name) {
    il_variable* v = make_variable(sc_unspecified);
    v->type = get_integer_type(ik_int);
    v->header.name = const_cast<char*>(name);
    tran_variable(v, TV_FILE_POOL | TV_FILE_LEVEL);
    return v;
  }
  il_expr_node* rv(il_variable* v) { return make_variable_rvalue_node(v); }
  il_expr_node* lv(il_variable* v) { return make_variable_lvalue_node(v); }
  il_expr_node* k(int32_t x) { return make_int_constant_node(x, ik_int); }
  il_expr_node* op2(operator_kind op, il_expr_node* a, il_expr_node* b) {
    a->next = b;
    return make_operation_node(op, get_integer_type(ik_int), a);
  }
  // The fixture owns the statements it makes.
  std::deque<il_statement> statements;
  il_statement* stmt(statement_kind kind, il_expr_node* e = nullptr) {
    il_statement* s = &statements.emplace_back();
    s->kind = kind;
    s->expression = e;
    s->position = 5;
    return s;
  }
  static std::string text(const ND* t) {
    char* buf = nullptr;
    size_t n = 0;
    std::FILE* f = open_memstream(&buf, &n);
    Print_Tree_Parens(f, t);
    std::fclose(f);
    std::string s(buf, n);
    std::free(buf);
    // Symbols by name alone.
    return std::regex_replace(s, std::regex("ST[0-9]+:0 "), "");
  }

  std::FILE* data = nullptr;
};

TEST_F(TranStmt, ConditionsCompareWithZeroOfTheirType) {
  il_variable* a = global("a");
  EXPECT_EQ(text(Promote_To_Condition(tran_expr(rv(a), TE_VALUE))), " <OP_INE  a I4:0>");
  // A comparison is a condition already.
  EXPECT_EQ(text(Promote_To_Condition(tran_expr(op2(eok_lt, rv(a), k(3)), TE_VALUE))), " <OP_ILT  a I4:3>");
}

TEST_F(TranStmt, ControlStructures) {
  il_variable* a = global("a");
  il_variable* b = global("b");
  // while (a < 3) b = a;
  il_statement* body = stmt(stmk_expr, op2(eok_assign, lv(b), rv(a)));
  il_statement* w = stmt(stmk_while, op2(eok_lt, rv(a), k(3)));
  w->body_only = body;
  EXPECT_EQ(text(tran_stmt(w, false)), " <TO_WHILE  <OP_ILT  a I4:3> <TO_LET  b a>>");
  // if (0) b = a; keeps its shape below mopt 2; from mopt 2 on, with
  // nothing that jumps into it, it is nothing.
  il_statement* dead = stmt(stmk_if, k(0));
  dead->if_part.then_statement = stmt(stmk_expr, op2(eok_assign, lv(b), rv(a)));
  ctrl_table[CTRL_mopt].cur.num = 1;
  EXPECT_EQ(text(tran_stmt(dead, false)), " <TO_LOGIF  I4:0 <TO_LET  b a> TO_NOOP>");
  ctrl_table[CTRL_mopt].cur.num = 2;
  ND* none = tran_stmt(dead, false);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->opcode, TO_NOOP);
  // An empty for loop runs on the constant 1.
  il_statement* f = stmt(stmk_for);
  il_for_loop info{};
  f->loop_part.supplement = &info;
  ND* forever = tran_stmt(f, false);
  ASSERT_EQ(forever->opcode, TO_WHILE);
  EXPECT_EQ(text(forever), " <TO_WHILE  I4:1 <TO_BLOCK  TO_NOOP TO_NOOP>>");
}

TEST_F(TranStmt, GotoMarksItsLabelAsJumpTarget) {
  il_label l{};
  l.header.name = const_cast<char*>("L");
  il_statement* g = stmt(stmk_goto);
  g->label_part.label = &l;
  ND* jump = tran_stmt(g, false);
  ASSERT_EQ(jump->opcode, TO_GOTO);
  EXPECT_TRUE(Kid(jump, 0)->st->flags_a & A_JUMP_TARGET);
  il_statement* place = stmt(stmk_label);
  place->label_part.label = &l;
  EXPECT_EQ(tran_stmt(place, false)->st, Kid(jump, 0)->st);
}

TEST_F(TranStmt, OperationsOnInts) {
  il_variable* a = global("a");
  il_variable* b = global("b");
  struct {
    operator_kind op;
    const char* tree;
  } cases[] = {
      {eok_add, " <OP_IADD  a b>"},  {eok_subtract, " <OP_ISUB  a b>"}, {eok_multiply, " <OP_IMPY  a b>"},
      {eok_divide, " <OP_IDIV  a b>"}, {eok_remainder, " <OP_IMOD  a b>"}, {eok_shift_left, " <OP_ASHL  a b>"},
      {eok_and, " <OP_BAND  a b>"},  {eok_or, " <OP_BOR  a b>"},      {eok_eq, " <OP_IEQ  a b>"},
      {eok_assign, " <TO_LET  a b>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(tran_expr(op2(c.op, c.op == eok_assign ? lv(a) : rv(a), rv(b)), TE_VALUE)), c.tree)
        << operator_kind_texts[c.op];
  // Constants fold at once.
  EXPECT_EQ(text(tran_expr(op2(eok_add, k(2), k(3)), TE_VALUE)), " I4:5");
}

TEST_F(TranStmt, IfReturnFollowedByReturnBecomesOneSelectFromMopt2) {
  il_routine* r = make_routine();
  il_type* rt = make_type(tk_routine);
  rt->routine.return_type = get_integer_type(ik_int);
  r->type = rt;
  tran.routine = r;
  il_variable* a = global("a");
  il_statement* then_ret = stmt(stmk_return, k(1));
  il_statement* iff = stmt(stmk_if, rv(a));
  iff->if_part.then_statement = then_ret;
  iff->next = stmt(stmk_return, k(2));
  ctrl_table[CTRL_mopt].cur.num = 2;
  EXPECT_EQ(text(tran_stmt(iff, false)), " <TO_RETURN  <TO_SELECT  <OP_INE  a I4:0> I4:1 I4:2>>");
  EXPECT_EQ(iff->next, nullptr);  // the second return moved into the else slot
  tran.routine = nullptr;
}

// A routine of a few hundred thousand statements: its list is regrouped
// into nested blocks of at most 65535 kids. Flattening keeps every
// statement in order, leaves no block but the regrouped heads, and makes
// the list once (each nested head was flattened again, the whole chain
// below it gathered and rebuilt per level).
TEST_F(TranStmt, FlatteningAHugeListKeepsOrderAndBuildsItOnce) {
  constexpr int32_t n = 300000;
  std::vector<const ND*> parts;
  for (int32_t i = 0; i < n; ++i) {
    ND* leaf = Alloc_Node(i + 1, 0, TO_RETURN);
    // Every hundredth statement sits in a nested block after a no-op.
    parts.push_back(i % 100 ? leaf : Make_Node_2(TO_BLOCK, Static_Noop(), leaf, i + 1));
  }
  ND* body = Make_Node_N(TO_BLOCK, n, parts.data(), 1);
  ND* tree = Make_Node_1(TO_EXEC_STMT, body, 1);
  const int64_t before = Node_Stats().slots_file;
  Flatten_Blocks(tree);
  const int64_t made = Node_Stats().slots_file - before;
  std::vector<int32_t> lines;
  std::vector<const ND*> work{Kid(tree, 0)};
  while (!work.empty()) {
    const ND* b = work.back();
    work.pop_back();
    ASSERT_EQ(b->opcode, TO_BLOCK);
    ASSERT_LE(b->nkids, 65535u);
    for (uint32_t i = b->nkids; i-- > 0;) {
      const ND* k = Kid(b, i);
      if (k->opcode == TO_BLOCK) {
        ASSERT_EQ(i, 0u) << "a nested block left in the list";
        work.push_back(k);
      }
    }
    std::vector<int32_t> here;
    for (uint32_t i = 0; i < b->nkids; ++i)
      if (Kid(b, i)->opcode == TO_RETURN) here.push_back(Kid(b, i)->line);
    // A nested head holds the statements before its parent's own.
    lines.insert(lines.begin(), here.begin(), here.end());
  }
  ASSERT_EQ(lines.size(), static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(lines[i], i + 1) << "statement " << i;
  EXPECT_LT(made, int64_t{n} * 3 / 2) << "node slots made by flattening";
}

}  // namespace
