// Integer promotion of bit-fields, the operand checks and their messages by
// language mode, the operation kinds of operator tokens and the type of
// boolean results.
#include <gtest/gtest.h>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/types/class_layout.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/tokens.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/conditions.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand_fixture.h"

namespace {

// Supplies the operand for the promotion tests by building the IL tree by hand, with no source
// parsed. The fixture's SetUp gives each test a new IL state.
class BitFieldPromotionTest : public OperandFixture {
 protected:
  // s.f for a variable s of a structure with one bit-field f.
  il_expr_node* bit_field_access(il_type* declared, uint32_t width) {
    il_field* f = make_field();
    f->type = declared;
    f->bit_field_width = width;
    f->field_flags[1] |= ff1_bit_field;
    // Signed as the declaration code records it: a signed type, or a plain
    // one that the options make signed.
    il_type* t = skip_typerefs(declared);
    // Plain means that "signed" was not spelled out. Signed char is excluded because its kind
    // alone already says signed, so the option cannot make it unsigned.
    bool plain = !(t->integer.enum_flags & ief_signed_spelling) && t->integer.int_kind != ik_signed_char;
    // With the option on, a plain int field misses the flag while a "signed int" one gets it.
    // Unsigned kinds fail the first test and never get it.
    if (integer_kind_signed(t->integer.int_kind) &&
        !(plain && fe_settings.plain_bit_fields_unsigned))
      f->flag_byte |= ffb_signed_bit_field;
    il_type* s = make_type(tk_struct);
    s->class_part.first_field = f;
    il_variable* v = make_variable(sc_auto);
    v->type = s;
    return make_field_access_node(make_variable_lvalue_node(v), f);
  }
};

// The promoted type depends on whether int can hold every value of the field. An unsigned field of
// 31 bits fits and gives int; one of 32 bits does not and gives unsigned int. A long long field of
// 20 bits becomes int, but at 40 bits it stays long long.
TEST_F(BitFieldPromotionTest, WidthDecidesThePromotedType) {
  struct row {
    il_type* declared;
    uint32_t width;
    int unsigned_plain;  // plain bit-fields are unsigned (-funsigned-bitfields)
    long gnu_version;
    int gnu_c;
    int microsoft;
    integer_kind expected;
  };
  il_type* plain_int = get_integer_type(ik_int);
  // Same kind as plain_int, yet the two part at width 32 when plain bit-fields are unsigned: this
  // one promotes to int, plain_int to unsigned int.
  il_type* signed_int = get_signed_integer_type(ik_int);
  il_type* unsigned_int = get_integer_type(ik_unsigned_int);
  il_type* long_long = get_integer_type(ik_long_long);
  il_type* unsigned_long_long = get_integer_type(ik_unsigned_long_long);
  const row rows[] = {
      {unsigned_int, 31, 1, 40300, 0, 0, ik_int},
      {unsigned_int, 32, 1, 40300, 0, 0, ik_unsigned_int},
      {plain_int, 32, 1, 40300, 0, 0, ik_unsigned_int},
      {plain_int, 32, 0, 40300, 0, 0, ik_int},
      {signed_int, 32, 1, 40300, 0, 0, ik_int},
      {plain_int, 5, 1, 40300, 0, 0, ik_int},
      {get_integer_type(ik_unsigned_char), 3, 1, 40300, 0, 0, ik_int},
      {get_integer_type(ik_unsigned_short), 16, 1, 40300, 0, 0, ik_int},
      {long_long, 40, 0, 40300, 0, 0, ik_long_long},
      {long_long, 20, 0, 40300, 0, 0, ik_int},
      {unsigned_long_long, 40, 1, 40300, 1, 0, ik_unsigned_long_long},
      // GNU C 4.0 exactly: an unsigned long long narrower than long long.
      {unsigned_long_long, 40, 1, 40000, 1, 0, ik_long_long},
      // Microsoft mode keeps long long whatever the width.
      {long_long, 20, 0, 40300, 0, 1, ik_long_long},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "width " << r.width << " gnu " << r.gnu_version
                                    << " ms " << r.microsoft << " expected " << int(r.expected));
    // Each row assigns all four settings, so nothing carries over from the row before. This must
    // come before bit_field_access, which uses the first of them.
    fe_settings.plain_bit_fields_unsigned = r.unsigned_plain;
    fe_settings.gnu_version = r.gnu_version;
    fe_settings.gnu_c_mode = r.gnu_c;
    fe_settings.microsoft_mode = r.microsoft;
    il_type* t = bit_field_promotion_type(bit_field_access(r.declared, r.width));
    // Fatal, unlike the check below it, because int_kind has a meaning only for an integer type.
    ASSERT_EQ(t->kind, tk_integer);
    EXPECT_EQ(t->integer.int_kind, r.expected);
  }
}

class OperandCheckTest : public OperandFixture {};

TEST_F(OperandCheckTest, MessagesFollowTheLanguageMode) {
  struct row {
    bool cpp;
    long std_version;
    bool enums_integral;
    // Expected message numbers. They do not run in the same order in each mode: for C++11 the
    // integral message has the highest number, 2299, and for C++98 the lowest, 849.
    int integral, arithmetic, scalar;
  } rows[] = {
      {false, 199901, true, 31, 32, 41},
      {true, 199711, false, 849, 850, 851},
      {true, 201103, false, 2299, 2297, 2298},
  };
  for (const row& r : rows) {
    fe_settings.language_dialect = r.cpp ? dialect_cpp : dialect_c;
    fe_settings.std_version = r.std_version;
    // Set by hand, since the loop writes fe_settings directly and does not call load_type_modes as
    // use_cplusplus does.
    type_modes.enums_count_as_integral = r.enums_integral;
    EXPECT_EQ(integral_or_unscoped_enum_message(), r.integral);
    EXPECT_EQ(arithmetic_message(), r.arithmetic);
    EXPECT_EQ(scalar_message(), r.scalar);
  }
}

TEST_F(OperandCheckTest, FailingOperandsBecomeErrorsAndErrorsStaySilent) {
  type_modes.enums_count_as_integral = true;
  operand o;
  make_float_nan_operand(&o);  // a float constant
  EXPECT_FALSE(require_integral_operand(&o));
  EXPECT_EQ(o.kind, ok_error);
  // output() hands back only what was printed since the last call, so this also empties the
  // capture for the silence check below.
  EXPECT_NE(output().find("expression must have integral type"), std::string::npos);
  // The operand is already ok_error here: the check must fail again but print nothing, so that one
  // mistake gives one message.
  EXPECT_FALSE(require_integral_operand(&o));
  EXPECT_EQ(output(), "");
  // Rebuilds the operand as a constant, which drops the error state left by the checks above.
  make_int_constant_operand(&o, 1);
  EXPECT_TRUE(require_arithmetic_operand(&o));
  EXPECT_TRUE(require_scalar_operand(&o));
  // The caller picks the message by number; 44 must print the pointer text looked for next.
  EXPECT_FALSE(require_pointer_operand(&o, 44));
  EXPECT_NE(output().find("expression must have pointer type"), std::string::npos);
}

TEST_F(OperandCheckTest, ConstLvaluesAreNotModifiable) {
  struct row {
    int gnu_c;
    bool result;
    const char* severity;
  } rows[] = {{0, false, "error"}, {1, true, "error"}};
  for (const row& r : rows) {
    fe_settings.gnu_c_mode = r.gnu_c;
    il_variable* v = make_variable(sc_auto);
    v->type = make_qualified_type(get_integer_type(ik_int), tq_const);
    operand o;
    make_lvalue_operand(&o, make_variable_lvalue_node(v));
    EXPECT_EQ(require_modifiable_lvalue(&o), r.result);
    // Kept in a string because a second call to output() would return nothing, and the text serves
    // both the search and the failure report.
    std::string out = output();
    EXPECT_NE(out.find("expression must be a modifiable lvalue"), std::string::npos) << out;
    // GNU C lets the operation go on after the discretionary error.
    EXPECT_EQ(o.kind == ok_error, !r.result);
  }
  // A non-const variable passes. The loop leaves gnu_c_mode at 1, so the constant 3 below is
  // refused even in the mode that tolerated a const lvalue.
  il_variable* v = make_variable(sc_auto);
  v->type = get_integer_type(ik_int);
  operand o;
  make_lvalue_operand(&o, make_variable_lvalue_node(v));
  EXPECT_TRUE(require_modifiable_lvalue(&o));
  make_int_constant_operand(&o, 3);
  EXPECT_FALSE(require_modifiable_lvalue(&o));
}

// Needs no fixture: a zeroed type with only its kind set is enough for the lookup. The left
// operand is an integer throughout, so plus must give eok_add.
TEST(OperatorKindTest, PointerFormsDependOnTheLeftOperand) {
  il_type int_type{};
  int_type.kind = tk_integer;
  EXPECT_EQ(binary_operator_kind_for_token(&int_type, tok_plus), eok_add);
  EXPECT_EQ(binary_operator_kind_for_token(&int_type, tok_shift_right_equal),
            eok_shift_right_assign);
  EXPECT_EQ(binary_operator_kind_for_token(&int_type, tok_min_op), eok_min);
  // The comma has no eok_ value of its own here; the token itself comes back as the kind.
  EXPECT_EQ(binary_operator_kind_for_token(&int_type, tok_comma), tok_comma);
}

class BooleanResultTest : public OperandFixture {};

TEST_F(BooleanResultTest, TypeByLanguageAndContext) {
  struct row {
    int dialect;
    long std_version;
    bool bool_option;
    bool pp;
    integer_kind expected;
  } rows[] = {
      {dialect_c, 199409, false, false, ik_int},
      {dialect_c, 199409, false, true, ik_long},
      {dialect_c, 199901, false, true, ik_long_long},
      {dialect_cpp, 199711, false, true, ik_long},
  };
  for (const row& r : rows) {
    fe_settings.language_dialect = r.dialect;
    fe_settings.std_version = r.std_version;
    expr_context ctx;
    // Without the push the context stays null, as SetUp left it, and boolean_result_type must cope
    // with that. In a preprocessing expression the result widens from int to long, or to long long
    // in C99.
    if (r.pp) push_expr_context(&ctx, eck_pp_expression);
    il_type* t = boolean_result_type();
    EXPECT_EQ(t->integer.int_kind, r.expected);
    // ctx dies at the end of each pass, so the pop must match the push or the current context
    // would be left dangling.
    if (r.pp) pop_expr_context();
  }
  fe_settings.language_dialect = dialect_cpp;
  fe_switch(opt_bool) = 1;
  // Compares addresses, so the very type node from get_bool_type is expected, not merely an
  // equivalent one.
  EXPECT_EQ(boolean_result_type(), get_bool_type());
}

}  // namespace
