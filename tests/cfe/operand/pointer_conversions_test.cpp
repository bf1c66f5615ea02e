// Implicit conversions of pointer and integer operands in assignments,
// compared in kind with the cross gcc: "ok", "warning" or "error" under GNU
// C (gcc -std=gnu99) and under strict C (gcc -std=c99 -pedantic-errors).
// Four rows differ from gcc because the conversion rules say otherwise; each
// says so where it stands.
#include <gtest/gtest.h>

#include "cfe/il/il_shared_types.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/variable_values.h"
#include "cfe/operand_fixture.h"

namespace {

class PointerConversionTest : public OperandFixture {
 protected:
  il_type* int_type() { return get_integer_type(ik_int); }
  il_type* ptr(il_type* t) { return make_pointer_type(t); }
  il_type* const_of(il_type* t) { return make_qualified_type(t, tq_const); }
  // A prototyped routine type int(param).
  il_type* fn(il_type* param) {
    il_type* t = make_routine_type(int_type(), param);
    skip_typerefs(t)->routine.routine_supplement->routine_type_flags |= rtf_flag_b;
    return t;
  }
  // A routine type int(void), prototyped.
  il_type* fn_void() {
    il_type* t = make_routine_type(int_type());
    skip_typerefs(t)->routine.routine_supplement->routine_type_flags |= rtf_flag_b;
    return t;
  }
  void variable_operand(il_type* type, operand* o) {
    il_variable* v = make_variable(sc_auto);
    v->type = type;
    source_position pos{1, 1};
    make_variable_operand(v, &pos, o, nullptr);
  }
  // "ok", "warning" or "error" for converting the operand in an assignment.
  std::string kind_of_conversion(operand* o, il_type* target) {
    output();
    convert_operand_to_type(o, target, nullptr, nullptr, false, 0, 515);
    std::string out = output();
    last_output = out;
    if (out.find("error") != std::string::npos || out.find("Error") != std::string::npos)
      return "error";
    if (out.find("warning") != std::string::npos || out.find("Warning") != std::string::npos)
      return "warning";
    return o->kind == ok_error ? "error" : "ok";
  }
  std::string last_output;
  void strict_c() {
    fe_settings.gnu_c_mode = 0;
    fe_settings.strict_mode = 1;
    strict_error_severity = ds_error;
    strict_discretionary_severity = ds_error;
    load_type_modes();
  }
  void gnu_c() {
    fe_settings.gnu_c_mode = 1;
    fe_settings.strict_mode = 0;
    load_type_modes();
  }
};

TEST_F(PointerConversionTest, AssignmentConversionsInKindOfGcc) {
  struct row {
    const char* text;
    il_type* source;  // null: the constant below
    int64_t constant;
    bool cast_to_void_pointer;
    il_type* target;
    const char* gnu;
    const char* strict;
  };
  il_type* i = int_type();
  il_type* c = get_integer_type(ik_char);
  il_type* uc = get_integer_type(ik_unsigned_char);
  il_type* v = get_void_type();
  const row rows[] = {
      {"int* to void*", ptr(i), 0, false, ptr(v), "ok", "ok"},
      {"void* to int*", ptr(v), 0, false, ptr(i), "ok", "ok"},
      {"const int* to int*", ptr(const_of(i)), 0, false, ptr(i), "warning", "error"},
      {"int* to const int*", ptr(i), 0, false, ptr(const_of(i)), "ok", "ok"},
      // gcc warns in GNU C; the rules accept unrelated object pointers only
      // when the pointed-to types are layout-compatible.
      {"int* to char*", ptr(i), 0, false, ptr(c), "error", "error"},
      {"0 to int*", nullptr, 0, false, ptr(i), "ok", "ok"},
      {"5 to int*", nullptr, 5, false, ptr(i), "warning", "error"},
      {"int* to int", ptr(i), 0, false, i, "warning", "error"},
      {"int(*)(void) to void*", ptr(fn_void()), 0, false, ptr(v), "ok", "error"},
      // gcc accepts it in GNU C; the rules let only a void target take a
      // pointer to a routine.
      {"void* to int(*)(void)", ptr(v), 0, false, ptr(fn_void()), "error", "error"},
      // gcc -pedantic-errors refuses it; the rules convert routine pointers of
      // equal calling conventions with the context's message in every C mode.
      {"int(*)(int) to int(*)(void)", ptr(fn(i)), 0, false, ptr(fn_void()), "warning", "warning"},
      {"(void*)0 to int(*)(void)", nullptr, 0, true, ptr(fn_void()), "ok", "ok"},
      {"char* to unsigned char*", ptr(c), 0, false, ptr(uc), "ok", "error"},
      // gcc warns in GNU C; outside strict mode the rules accept a
      // qualification conversion through several levels.
      {"int** to const int**", ptr(ptr(i)), 0, false, ptr(ptr(const_of(i))), "ok", "error"},
  };
  for (bool strict : {false, true}) {
    if (strict)
      strict_c();
    else
      gnu_c();
    for (const row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.text << (strict ? " (strict C)" : " (GNU C)"));
      expr_context ctx;
      push_expr_context(&ctx, eck_evaluated);
      operand o;
      if (r.source) {
        variable_operand(r.source, &o);
      } else {
        make_int_constant_operand(&o, r.constant);
        if (r.cast_to_void_pointer)
          cast_operand_to_type(ptr(v), &o, nullptr, true, true, true, true, 0);
      }
      EXPECT_EQ(kind_of_conversion(&o, r.target), strict ? r.strict : r.gnu) << last_output;
      if (o.kind != ok_error) {
        EXPECT_EQ(o.type, r.target);
      }
      pop_expr_context();
    }
  }
}

}  // namespace
