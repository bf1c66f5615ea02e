// C++ calls that leave parameters to their default arguments: each call gets
// its own copy of the default, marked as one, after the given arguments.
#include <string>

#include "cfe/decl_fixture.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"

namespace {

class DefaultArgumentCalls : public DeclFixture {
 protected:
  // The call a file-scope variable is dynamically initialized with.
  static il_expr_node* call_of(const char* name) {
    il_variable* v = variable(name);
    if (!v || v->init_kind != 2 || !v->init_value) return nullptr;
    auto* e = static_cast<il_expr_node*>(static_cast<il_dynamic_init*>(v->init_value)->value);
    while (e && e->kind == enk_operation && e->operation.op != eok_call) e = e->operation.operands;
    return e && e->kind == enk_operation ? e : nullptr;
  }
};

TEST_F(DefaultArgumentCalls, EachCallCopiesTheDefaults) {
  use_language(dialect_cpp, 199711, false);
  std::string out = parse(
      "int k;\n"
      "int h(int a, int b = 2, int c = k + 1);\n"
      "int x = h(1);\n"
      "int y = h(4, 5);\n");
  EXPECT_EQ(out, "");
  il_routine* h = routine("h");
  ASSERT_NE(h, nullptr);
  il_param_type* third = skip_typerefs(h->type)->routine.routine_supplement->first_param->next->next;
  il_expr_node* x = call_of("x");
  il_expr_node* y = call_of("y");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  // Callee, then the arguments: x passes 1 and the defaults of b and c.
  il_expr_node* x1 = x->operation.operands->next;
  ASSERT_NE(x1, nullptr);
  ASSERT_NE(x1->next, nullptr);
  il_expr_node* x3 = x1->next->next;
  ASSERT_NE(x3, nullptr);
  EXPECT_EQ(x3->next, nullptr);
  EXPECT_FALSE(x1->position_flags & 0x08);
  EXPECT_TRUE(x1->next->position_flags & 0x08);
  EXPECT_TRUE(x3->position_flags & 0x08);
  // y passes two and takes only c's default, a copy of its own.
  il_expr_node* y3 = y->operation.operands->next->next->next;
  ASSERT_NE(y3, nullptr);
  EXPECT_EQ(y3->next, nullptr);
  EXPECT_FALSE(y->operation.operands->next->next->position_flags & 0x08);
  EXPECT_TRUE(y3->position_flags & 0x08);
  EXPECT_NE(x3, y3);
  EXPECT_NE(x3, third->default_arg);
  EXPECT_NE(y3, third->default_arg);
  EXPECT_EQ(y3->kind, third->default_arg->kind);
}

}  // namespace
