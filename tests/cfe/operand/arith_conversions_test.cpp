// The usual arithmetic conversions of every pair of arithmetic types of the
// target's data model (char signed, int, long and pointers 4 bytes, long
// long 8, long double as double, wchar_t unsigned short).
#include <gtest/gtest.h>

#include "cfe/il/il_shared_types.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/lex/tokens.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/variable_values.h"
#include "cfe/operand_fixture.h"
#include "com/driver/controls.h"

namespace {

class ArithConversionTest : public OperandFixture {
 protected:
  // The types in the order of the table below.
  std::vector<il_type*> table_types() {
    return {get_bool_type(),
            get_integer_type(ik_char),
            get_integer_type(ik_signed_char),
            get_integer_type(ik_unsigned_char),
            get_integer_type(ik_short),
            get_integer_type(ik_unsigned_short),
            get_integer_type(ik_int),
            get_integer_type(ik_unsigned_int),
            get_integer_type(ik_long),
            get_integer_type(ik_unsigned_long),
            get_integer_type(ik_long_long),
            get_integer_type(ik_unsigned_long_long),
            get_float_type(fk_float),
            get_float_type(fk_double),
            get_float_type(fk_long_double)};
  }
};

// The result of a + b for each pair, as an index into table_types(); made
// with the cross gcc (powerpc-linux-gnu-gcc -mlong-double-64 -fsigned-char)
// through _Generic over every pair.
const int expected_result[15][15] = {
    {6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},
    {7, 7, 7, 7, 7, 7, 7, 7, 9, 9, 10, 11, 12, 13, 14},
    {8, 8, 8, 8, 8, 8, 8, 9, 8, 9, 10, 11, 12, 13, 14},
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 10, 11, 12, 13, 14},
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 12, 13, 14},
    {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 12, 13, 14},
    {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 14},
    {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 14},
    {14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14},
};

TEST_F(ArithConversionTest, EveryPairOfArithmeticTypesAsGccComputesIt) {
  fe_settings.std_version = 199901;
  std::vector<il_type*> types = table_types();
  for (int a = 0; a < 15; ++a) {
    for (int b = 0; b < 15; ++b) {
      il_type* result = usual_arithmetic_conversion_of_types(types[a], types[b]);
      il_type* expected = types[expected_result[a][b]];
      EXPECT_EQ(result, expected) << "pair " << a << ", " << b;
    }
  }
}

TEST_F(ArithConversionTest, LongRulesAndOldCFloats) {
  il_type* l = get_integer_type(ik_long);
  il_type* ui = get_integer_type(ik_unsigned_int);
  // long and int have one size: long + unsigned int is unsigned long, or
  // long under the long-preserving rules.
  EXPECT_EQ(usual_arithmetic_conversion_of_types(l, ui), get_integer_type(ik_unsigned_long));
  fe_switch(opt_long_preserving_rules) = 1;
  EXPECT_EQ(usual_arithmetic_conversion_of_types(l, ui), l);
  fe_switch(opt_long_preserving_rules) = 0;
  // float + int is float; in old C with control fltdbl 2 it is double.
  il_type* f = get_float_type(fk_float);
  EXPECT_EQ(usual_arithmetic_conversion_of_types(f, get_integer_type(ik_int)), f);
  fe_settings.language_dialect = dialect_knr_c;
  ctrl_table[CTRL_fltdbl].cur.num = 2;
  EXPECT_EQ(usual_arithmetic_conversion_of_types(f, get_integer_type(ik_int)),
            get_float_type(fk_double));
}

TEST_F(ArithConversionTest, ComplexAndImaginaryOperands) {
  il_type* fi = get_imaginary_type(fk_float);
  il_type* d = get_float_type(fk_double);
  EXPECT_EQ(usual_arithmetic_conversion_of_types(fi, fi), fi);
  EXPECT_EQ(usual_arithmetic_conversion_of_types(fi, d), get_complex_type(fk_double));
  EXPECT_EQ(usual_arithmetic_conversion_of_types(get_complex_type(fk_float),
                                                 get_integer_type(ik_int)),
            get_complex_type(fk_float));
}

TEST_F(ArithConversionTest, WideCharactersPromoteToInt) {
  // wchar_t is unsigned short here: it promotes to int.
  EXPECT_EQ(usual_arithmetic_conversion_of_types(get_wchar_t_type(), get_wchar_t_type()),
            get_integer_type(ik_int));
}

}  // namespace

namespace {

class ComplexOperatorTest : public ArithConversionTest {
 protected:
  void value(il_type* type, operand* o) {
    il_variable* v = make_variable(sc_auto);
    v->type = type;
    source_position pos{1, 1};
    make_variable_operand(v, &pos, o, nullptr);
    apply_operand_conversions(o, 0);
  }
};

TEST_F(ComplexOperatorTest, ImaginaryOperandsSelectTheirOperations) {
  struct row {
    int token;
    il_type* left;
    il_type* right;
    uint8_t op;
    il_type* result;
  };
  il_type* fi = get_imaginary_type(fk_float);
  il_type* d = get_float_type(fk_double);
  const row rows[] = {
      {tok_star, fi, fi, eok_imaginary_multiply, get_float_type(fk_float)},
      {tok_plus, fi, d, eok_jf_add, get_complex_type(fk_double)},
      {tok_minus, d, fi, eok_fj_subtract, get_complex_type(fk_double)},
      {tok_slash, get_integer_type(ik_int), fi, eok_imaginary_divide, fi},
      {tok_slash, fi, get_integer_type(ik_int), eok_divide, fi},
  };
  for (const row& r : rows) {
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    operand l, rr;
    value(r.left, &l);
    value(r.right, &rr);
    il_type* type = nullptr;
    uint8_t op = 0;
    int kind = 0;
    ASSERT_TRUE(select_complex_operator(r.token, &l, &rr, &type, &op, &kind));
    EXPECT_EQ(op, r.op) << "token " << r.token;
    EXPECT_EQ(type, r.result) << "token " << r.token;
    pop_expr_context();
  }
}

}  // namespace
