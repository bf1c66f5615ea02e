// Function template instances in the IL: one routine per argument list,
// recording its template and arguments, defined from the template's body
// (or from an explicit specialization's), in the file scope's routine list
// only when a call chose it.
#include <string>
#include <vector>

#include "cfe/decl_fixture.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

class FunctionInstances : public DeclFixture {
 protected:
  void SetUp() override {
    DeclFixture::SetUp();
    use_language(dialect_cpp, 201103, false);
  }
  static std::vector<il_routine*> instances() {
    std::vector<il_routine*> found;
    for (il_routine* r = file_scope_il_scope->routines; r; r = r->next)
      if (r->routine_flags[6] & rf6_template_instance) found.push_back(r);
    return found;
  }
  static il_type* only_type_argument(const il_routine* r) {
    const il_template_arg* a = r->template_args;
    if (!a || a->next || a->arg_kind != tak_type) return nullptr;
    return static_cast<il_type*>(a->value);
  }
};

TEST_F(FunctionInstances, OneDefinedRoutinePerArgumentList) {
  std::string out = parse(
      "template <class T> T mx(T a, T b) { return a < b ? b : a; }\n"
      "int x = mx(1, 2);\n"
      "double y = mx(1.0, 2.5);\n"
      "int z = mx(3, 4);\n");
  EXPECT_EQ(out, "");
  fe_symbol* tmpl = find("mx");
  ASSERT_NE(tmpl, nullptr);
  ASSERT_EQ(tmpl->kind, sk_function_template);
  std::vector<il_routine*> list = instances();
  ASSERT_EQ(list.size(), 2u);
  const il_type* expected[] = {get_integer_type(ik_int), get_float_type(fk_double)};
  for (int i = 0; i < 2; ++i) {
    il_routine* r = list[static_cast<std::size_t>(i)];
    EXPECT_TRUE(types_are_equivalent(only_type_argument(r), expected[i], 0));
    EXPECT_TRUE(r->routine_flags[2] & rf2_defined);
    EXPECT_EQ(r->template_ref->header.symbol, tmpl);
    il_type* type = skip_typerefs(r->type);
    EXPECT_TRUE(types_are_equivalent(type->routine.return_type, expected[i], 0));
    // The template's own signature names its parameter: T is (1, 1).
    il_type* own = skip_typerefs(instance_template_signature(r));
    ASSERT_NE(own, nullptr);
    il_type* t = skip_typerefs(own->routine.return_type);
    ASSERT_EQ(t->kind, tk_template_param);
    EXPECT_EQ(t->template_param.param_supplement->index, 1);
    EXPECT_EQ(t->template_param.param_supplement->depth, 1);
  }
}

TEST_F(FunctionInstances, SpecializationKeepsItsOwnDefinition) {
  std::string out = parse(
      "template <class T> T id(T v) { return v; }\n"
      "template <> long id(long v) { return v + 1; }\n"
      "long a = id(1L);\n"
      "int b = id(2);\n");
  EXPECT_EQ(out, "");
  std::vector<il_routine*> list = instances();
  ASSERT_EQ(list.size(), 2u);
  // The specialization was declared (and defined) on line 2; the int
  // instance comes from the template's body on line 1.
  EXPECT_TRUE(types_are_equivalent(only_type_argument(list[0]), get_integer_type(ik_long), 0));
  EXPECT_TRUE(types_are_equivalent(only_type_argument(list[1]), get_integer_type(ik_int), 0));
  EXPECT_EQ(list[0]->header.position.seq, list[1]->header.position.seq + 1);
  for (il_routine* r : list) EXPECT_TRUE(r->routine_flags[2] & rf2_defined);
}

TEST_F(FunctionInstances, CandidatesThatLoseAreNotRoutinesOfTheUnit) {
  std::string out = parse(
      "template <class T> int f(T) { return 1; }\n"
      "int f(int);\n"
      "int r = f(1);\n");
  EXPECT_EQ(out, "");
  EXPECT_TRUE(instances().empty());
}

}  // namespace
