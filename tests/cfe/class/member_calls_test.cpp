// The IL of member function calls: the callee, then the object ("." a
// class lvalue, "->" a pointer, a name in a member body "this"), then the
// arguments; member functions live in the class's member scope with the
// class as their "this" class.
#include <string>

#include "cfe/class/member_functions.h"
#include "cfe/decl_fixture.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_types.h"
#include "cfe/types/types.h"

namespace {

class MemberCalls : public DeclFixture {
 protected:
  void SetUp() override {
    DeclFixture::SetUp();
    use_language(dialect_cpp, 201103, false);
  }
  // The first call operation inside the dynamic initializer of a variable.
  static il_expr_node* call_in(const char* name) {
    il_variable* v = variable(name);
    if (!v || v->init_kind != 2 || !v->init_value) return nullptr;
    return first_call(static_cast<il_expr_node*>(static_cast<il_dynamic_init*>(v->init_value)->value));
  }
  static il_expr_node* first_call(il_expr_node* e) {
    while (e && e->kind == enk_operation && e->operation.op != eok_call && e->operation.op != eok_dot_member_call &&
           e->operation.op != eok_points_to_member_call)
      e = e->operation.operands;
    return e && e->kind == enk_operation ? e : nullptr;
  }
  static il_routine* member(il_type* cls, const char* name) {
    for (il_routine* r = cls->class_part.class_supplement->member_scope->routines; r; r = r->next)
      if (r->header.name && std::string(r->header.name) == name) return r;
    return nullptr;
  }
};

TEST_F(MemberCalls, ObjectComesBetweenCalleeAndArguments) {
  std::string out = parse(
      "struct A { int f(int) const; static int s(int); };\n"
      "A a;\n"
      "A *p = &a;\n"
      "int x = a.f(2);\n"
      "int y = p->f(3);\n"
      "int z = a.s(4);\n");
  EXPECT_EQ(out, "");
  il_type* cls = tag_type("A");
  ASSERT_NE(cls, nullptr);
  il_routine* f = member(cls, "f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(member_function_class(f), cls);
  EXPECT_EQ(skip_typerefs(f->type)->routine.routine_supplement->this_class, cls);
  EXPECT_TRUE(is_static_member_function(member(cls, "s")));

  il_expr_node* x = call_in("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->operation.op, eok_dot_member_call);
  il_expr_node* object = x->operation.operands->next;
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(skip_typerefs(object->type), cls);
  ASSERT_NE(object->next, nullptr);
  EXPECT_EQ(object->next->next, nullptr);

  il_expr_node* y = call_in("y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->operation.op, eok_points_to_member_call);
  il_expr_node* pointer = y->operation.operands->next;
  ASSERT_NE(pointer, nullptr);
  EXPECT_TRUE(is_pointer_type(skip_typerefs(pointer->type)));

  // A static member: a plain call with the argument alone.
  il_expr_node* z = call_in("z");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->operation.op, eok_call);
  ASSERT_NE(z->operation.operands->next, nullptr);
  EXPECT_EQ(z->operation.operands->next->next, nullptr);
}

TEST_F(MemberCalls, BodiesSeeLaterMembersThroughThis) {
  std::string out = parse(
      "struct B {\n"
      "  int g() const { return h(1) + v; }\n"
      "  int h(int n = w) const;\n"
      "  int v;\n"
      "  enum { w = 7 };\n"
      "};\n");
  EXPECT_EQ(out, "");
  il_type* cls = tag_type("B");
  ASSERT_NE(cls, nullptr);
  il_routine* g = member(cls, "g");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->routine_flags[2] & rf2_defined);
  EXPECT_TRUE(g->routine_flags[16] & rf16_defined_in_class);
  il_routine* h = member(cls, "h");
  ASSERT_NE(h, nullptr);
  il_param_type* n = skip_typerefs(h->type)->routine.routine_supplement->first_param;
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->default_arg, nullptr);
  // "this" of a const member function points to a const B.
  il_scope* body_scope = scope_of_region(g->region);
  ASSERT_NE(body_scope, nullptr);
  ASSERT_NE(body_scope->this_parameter, nullptr);
  il_type* this_type = skip_typerefs(body_scope->this_parameter->type);
  ASSERT_TRUE(is_pointer_type(this_type));
  EXPECT_TRUE(get_type_qualifiers(this_type->pointer.pointee, 0) & tq_const);
  // return h(1) + v: the call goes through this.
  il_statement* ret = body_scope->body ? body_scope->body->block_part.first : nullptr;
  while (ret && ret->kind != stmk_return) ret = ret->next;
  ASSERT_NE(ret, nullptr);
  il_expr_node* call = first_call(ret->expression);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->operation.op, eok_points_to_member_call);
}

}  // namespace
