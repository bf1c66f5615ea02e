// Result types and diagnostics of the C operators over variables of each
// arithmetic and pointer type: the usual arithmetic conversions, integer
// promotions, pointer arithmetic, comparisons and assignments.
#include <gtest/gtest.h>

#include <string>

#include "cfe/expr/expr_fixture.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/types.h"

namespace {

// Before each test a variable of each listed arithmetic type and four pointers are entered in the
// file scope by hand, without parsing declarations. The tests then scan one expression per table
// row. The type tables and the invalid operands go through type_of, which reduces an error operand
// to "error" and leaves the diagnostics for the caller to fetch with output(). The warning tests
// call scan directly, since there the operand must stay usable while a message is printed.
class OperatorTypesTest : public ExprFixture {
 protected:
  void SetUp() override {
    // The base set-up opens the file scope that variable() enters its symbols into, so it has to
    // come first.
    ExprFixture::SetUp();
    declare_all();
  }
  void declare_all() {
    variable("c", get_integer_type(ik_char));
    variable("uc", get_integer_type(ik_unsigned_char));
    variable("s", get_integer_type(ik_short));
    variable("us", get_integer_type(ik_unsigned_short));
    variable("i", get_integer_type(ik_int));
    variable("u", get_integer_type(ik_unsigned_int));
    variable("l", get_integer_type(ik_long));
    variable("ul", get_integer_type(ik_unsigned_long));
    variable("ll", get_integer_type(ik_long_long));
    variable("ull", get_integer_type(ik_unsigned_long_long));
    variable("f", get_float_type(fk_float));
    variable("d", get_float_type(fk_double));
    variable("ld", get_float_type(fk_long_double));
    // p and q share a type so that their difference is valid; cp points to another type for the
    // mismatch row, and vp has no element size to step by.
    variable("p", make_pointer_type(get_integer_type(ik_int)));
    variable("q", make_pointer_type(get_integer_type(ik_int)));
    variable("cp", make_pointer_type(get_integer_type(ik_char)));
    variable("vp", make_pointer_type(get_void_type()));
  }
  // The type of the expression, or "error" with the messages printed.
  std::string type_of(const std::string& text) {
    operand o = scan(text);
    if (o.kind == ok_error) return "error";
    return type_text(o.type);
  }
};

TEST_F(OperatorTypesTest, UsualArithmeticConversions) {
  struct row {
    const char* text;
    const char* type;
  };
  // "u + l" is unsigned long because long is no wider than unsigned int on this target and cannot
  // hold all its values; long long can, so "u + ll" is long long. A shift takes only the promoted
  // left type, so "c << ll" is int, and an assignment takes the left operand's own type, so "c =
  // d" is char.
  const row rows[] = {
      {"c + c", "int"},           {"uc * s", "int"},         {"us - us", "int"},
      {"i + u", "unsigned int"},  {"u + l", "unsigned long"}, {"l + ul", "unsigned long"},
      {"i + ll", "long long"},    {"u + ll", "long long"},   {"ul + ll", "long long"},
      {"ll + ull", "unsigned long long"}, {"i + f", "float"}, {"f * d", "double"},
      {"ld / i", "long double"},  {"c % s", "int"},          {"u % ul", "unsigned long"},
      {"c << ll", "int"},         {"ull >> i", "unsigned long long"}, {"s & us", "int"},
      {"u ^ l", "unsigned long"}, {"c | uc", "int"},         {"-c", "int"},
      {"~us", "int"},             {"+f", "float"},           {"!d", "int"},
      {"i < d", "int"},           {"u == l", "int"},         {"p != q", "int"},
      {"i && p", "int"},          {"c || f", "int"},         {"c = d", "char"},
      {"s += f", "short"},        {"p += i", "int *"},       {"c++", "char"},
      {"--ull", "unsigned long long"},
  };
  // The streamed output() is evaluated only when the comparison fails, so this test does not look
  // at diagnostics of a passing row.
  for (const row& r : rows) EXPECT_EQ(type_of(r.text), r.type) << r.text << "\n" << output();
}

TEST_F(OperatorTypesTest, PointerArithmeticAndIndirection) {
  struct row {
    const char* text;
    const char* type;
  };
  // The difference of two pointers is an int on this target. cp[i] is a char and is promoted
  // before the addition, which makes that row int.
  const row rows[] = {
      {"p + 1", "int *"}, {"2 + p", "int *"}, {"p - i", "int *"}, {"p - q", "int"},
      {"*p", "int"},      {"p[3]", "int"},    {"3[p]", "int"},     {"&i", "int *"},
      {"*&c", "char"},    {"&*p", "int *"},   {"cp[i] + 1", "int"},
  };
  for (const row& r : rows) EXPECT_EQ(type_of(r.text), r.type) << r.text << "\n" << output();
}

TEST_F(OperatorTypesTest, InvalidOperandsGiveTheirMessages) {
  struct row {
    const char* text;
    int message;
  };
  // Adding two pointers is refused although their difference is valid, and vp + 1 fails because
  // void has no size to scale by.
  const row rows[] = {
      {"p * 2", 850}, {"f % 2", 849}, {"*i", 76},    {"p + q", 849},
      {"1 = i", 138}, {"vp + 1", 854}, {"i[2]", 143},
  };
  for (const row& r : rows) {
    // type_of must run before output() is read, since the scan is what prints the message.
    EXPECT_EQ(type_of(r.text), "error") << r.text;
    std::string out = output();
    EXPECT_NE(out.find("error"), std::string::npos) << r.text << "\n" << out;
    if (r.message) {
      EXPECT_NE(out.find(" " + std::to_string(r.message) + ":"), std::string::npos)
          << r.text << "\n" << out;
    }
  }
}

TEST_F(OperatorTypesTest, WarningsOfPointlessOrSuspectOperations) {
  struct row {
    const char* text;
    int message;
  };
  // An unsigned value is never below zero, so "u < 0" is always false and "u >= 0" always true; "0
  // > u" is the first one mirrored and gets the same 187.
  const row rows[] = {
      {"i / 0", 39}, {"i % 0", 180}, {"u < 0", 187}, {"0 > u", 187}, {"u == -1", 516},
      {"u >= 0", 187}, {"p - cp", 1007},
  };
  for (const row& r : rows) {
    operand o = scan(r.text);
    // These are warnings, so the operand must survive and a surrounding expression could still use
    // it.
    EXPECT_NE(o.kind, ok_error) << r.text;
    std::string out = output();
    EXPECT_NE(out.find(" " + std::to_string(r.message) + ":"), std::string::npos)
        << r.text << "\n" << out;
  }
}

}  // namespace

namespace {

// The operand a constant condition or a deciding left operand leaves
// unevaluated gets no run-time warnings; the evaluated one still does.
TEST_F(OperatorTypesTest, UnevaluatedOperandsGetNoRunTimeWarnings) {
  struct row {
    const char* text;
    bool warns;
  };
  // "0 ? 2 : i / 0" selects the division and warns, while "1 ? 2 : i / 0" skips it. With i as the
  // condition nothing is decided at compile time, so both arms count as evaluated.
  const row rows[] = {
      {"1 ? 2 : i / 0", false}, {"0 ? i / 0 : 2", false}, {"0 ? 2 : i / 0", true},
      {"0 && i % 0", false},    {"1 || i / 0", false},    {"1 && i / 0", true},
      {"i ? 2 : i / 0", true},  {"0 && (i << -1)", false}, {"1 && (i << -1)", true},
  };
  for (const row& r : rows) {
    operand o = scan(r.text);
    EXPECT_NE(o.kind, ok_error) << r.text;
    std::string out = output();
    EXPECT_EQ(out.find("warning") != std::string::npos, r.warns) << r.text << "\n" << out;
  }
}

}  // namespace
