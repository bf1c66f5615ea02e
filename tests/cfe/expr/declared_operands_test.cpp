// Expressions over entities the declaration code declared: calls,
// member selection, subscripts, assignments, increments, casts, the
// conditional and comma operators, compound literals, the variable-argument
// and classification builtins, and the forms a function body needs that
// file scope refuses.
#include <gtest/gtest.h>

#include <string>

#include "cfe/decl_fixture.h"
#include "cfe/expr/expr_fixture.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/operand/expr_context.h"
#include "cfe/expr/case_constants.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"

namespace {

// Each test declares one fixed set of C entities through the declaration code, then scans
// expression texts against that scope and compares the resulting type and first message number
// with a table row. declare must run first, because the rows name what it declares. type_of does
// the scanning and leaves the captured diagnostics in last_output, which check prints when a row
// fails. The last test skips that path and calls the statement-level entry points directly.
class DeclaredOperandsTest : public DeclFixture {
 protected:
  void declare(bool gnu) {
    use_c(199901, gnu);
    reset_target_description();
    std::string out = parse(
        "struct S { int i; double d; int b : 3; } s, t, *ps;"
        "union U { int i; float f; } u;"
        "enum E { E1, E2 } e;"
        "int a[4], *p, v; const int ci = 1; char str[] = \"ab\";"
        "int f(int, double); int g(); void h(void); int (*fp)(int, double);" +
        std::string(gnu ? "__builtin_va_list ap;" : ""));
    // The declarations must print nothing, so that a message seen later comes from the expression
    // under test.
    EXPECT_EQ(out, "");
  }
  // The type of the expression scanned in an evaluated context, or "error";
  // message is set to the first message number printed (0 for none).
  std::string type_of(const std::string& text, int* message) {
    open_source(text + "\n");
    operand o = scan_opened_source(eck_evaluated);
    // A scan that stopped early would report the type of a prefix as if it were the whole text, so
    // the next token has to be the end of the source.
    EXPECT_EQ(current_token.kind, tok_end_of_source) << text;
    last_output = output();
    *message = 0;
    // The search for digits starts at the "): " so that numbers before it are not taken for the
    // message. From "): warning 175:" atoi reads 175 and stops at the colon.
    size_t at = last_output.find("): ");
    if (at != std::string::npos) {
      size_t number = last_output.find_first_of("0123456789", at);
      *message = std::atoi(last_output.c_str() + number);
    }
    // Only an error operand gives "error". A warning keeps its type, so "e = 5" yields "enum E"
    // together with message 189.
    return o.kind == ok_error ? "error" : type_text(o.type);
  }
  std::string last_output;
  struct row {
    const char* text;
    const char* type;
    int message;
  };
  void check(const row* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      int message = 0;
      EXPECT_EQ(type_of(rows[i].text, &message), rows[i].type) << rows[i].text << "\n" << last_output;
      EXPECT_EQ(message, rows[i].message) << rows[i].text << "\n" << last_output;
    }
  }
};

TEST_F(DeclaredOperandsTest, CallsMembersAndSubscripts) {
  declare(false);
  // A message does not always mean an error operand: undeclared(1) still has type int beside 224,
  // while v(1) gives "error" with 110. At the top level an array keeps its type, so *&a is "int
  // [4]" and not a pointer.
  const row rows[] = {
      {"f(1, 2.0)", "int", 0},
      {"h()", "void", 0},
      {"g(1, 2)", "int", 0},
      {"fp(1, 2)", "int", 0},
      {"(*fp)(1, 2)", "int", 0},
      {"undeclared(1)", "int", 224},
      {"v(1)", "error", 110},
      {"s.i", "int", 0},
      {"ps->d", "double", 0},
      {"u.f", "float", 0},
      {"s.nope", "error", 137},
      {"ps.i", "error", 155},
      {"s->i", "error", 44},
      {"&s.b", "error", 140},
      {"a[1]", "int", 0},
      {"1[a]", "int", 0},
      {"p[v]", "int", 0},
      {"str[1]", "char", 0},
      {"v[1]", "error", 143},
      {"&a", "int (*)[4]", 0},
      {"*&a", "int [4]", 0},
      {"&f", "int (*)(int, double)", 0},
      {"&1", "error", 159},
  };
  check(rows, sizeof rows / sizeof rows[0]);
}

TEST_F(DeclaredOperandsTest, AssignmentsCastsAndConditionals) {
  declare(false);
  // The comma row gets 175 for the discarded v but has the type of its right operand. In "v ? p :
  // a" the array converts to a pointer, whereas "a = p" fails because an array cannot be assigned.
  const row rows[] = {
      {"s = t", "struct S", 0},
      {"a = p", "error", 138},
      {"p += 1", "int *", 0},
      {"v += 1.5", "int", 0},
      {"v <<= 2", "int", 0},
      {"e = 5", "enum E", 189},
      {"p++", "int *", 0},
      {"--e", "enum E", 0},
      {"(int)s", "error", 172},
      {"(int *)v", "int *", 0},
      {"1 ? s : t", "struct S", 0},
      {"v ? p : 0", "int *", 0},
      {"v ? p : a", "int *", 0},
      {"v ? 1 : s", "error", 42},
      {"v, s", "struct S", 175},
      {"sizeof s", "unsigned int", 0},
  };
  check(rows, sizeof rows / sizeof rows[0]);
}

TEST_F(DeclaredOperandsTest, BuiltinsAndFunctionOnlyForms) {
  // GNU mode is needed here because only then does declare add ap, the operand of the first row.
  declare(true);
  const row rows[] = {
      {"__builtin_va_arg(ap, int)", "int", 0},
      {"__builtin_va_arg(v, int)", "error", 931},
      {"__builtin_classify_type(s)", "int", 0},
      {"(struct S){1, 2.0}", "struct S", 0},
      {"(int[]){1, 2}", "int [2]", 0},
      {"__func__", "char [1]", 0},
      {"({ 1; })", "error", 1180},
      {"&&lab", "error", 1240},
  };
  check(rows, sizeof rows / sizeof rows[0]);
}

// The statement-level entry points: case constants converted to the
// selector's type, conditions, and expression statements whose value is
// discarded.
TEST_F(DeclaredOperandsTest, CaseConstantsConditionsAndStatements) {
  declare(false);
  struct case_row {
    const char* text;
    il_type* type;
    int64_t value;  // -999: an error constant
    int message;
  };
  // 300 does not fit unsigned char and wraps to 300 - 256 = 44 with message 69, yet the conversion
  // succeeds. The variable v and the floating 1.5 give no constant at all.
  const case_row cases[] = {
      {"1 + 2", get_integer_type(ik_int), 3, 0},
      {"'a'", get_integer_type(ik_char), 97, 0},
      {"E2", get_integer_type(ik_int), 1, 0},
      {"300", get_integer_type(ik_unsigned_char), 44, 69},
      {"v", get_integer_type(ik_int), -999, 28},
      {"1.5", get_integer_type(ik_int), -999, 849},
  };
  for (const case_row& r : cases) {
    open_source(std::string(r.text) + "\n");
    // The entry points start from the current token, so the first one is read here;
    // scan_opened_source does this for the other tests.
    next_token();
    il_constant c;
    bool ok = scan_case_constant(r.type, &c);
    std::string out = output();
    EXPECT_EQ(ok, r.value != -999) << r.text << "\n" << out;
    if (r.value != -999) {
      EXPECT_EQ(c.kind, ck_integer) << r.text;
      EXPECT_EQ(compare_constant_with_signed(&c, r.value), 0) << r.text;
    }
    // The space and colon around the number keep 28 from matching inside 128 or 280.
    if (r.message)
      EXPECT_NE(out.find(" " + std::to_string(r.message) + ":"), std::string::npos) << r.text << "\n" << out;
    else
      EXPECT_EQ(out, "") << r.text;
  }
  struct statement_row {
    const char* text;
    bool condition;  // else an expression statement
    int message;
  };
  // A struct is no valid condition (851). "v + 1" warns because its value is dropped without
  // effect, while the void cast says so on purpose and stays quiet.
  const statement_row statements[] = {
      {"v < 2", true, 0},      {"p", true, 0},       {"s", true, 851},
      {"v = 1", false, 0},     {"f(1, 2)", false, 0}, {"v + 1", false, 175},
      {"(void)v", false, 0},
  };
  for (const statement_row& r : statements) {
    open_source(std::string(r.text) + "\n");
    next_token();
    il_dynamic_init* init =
        r.condition ? scan_condition_operand() : scan_expression_statement_value(false, false);
    std::string out = output();
    // An initializer comes back even for the rows that print a message, including the struct
    // condition.
    EXPECT_NE(init, nullptr) << r.text;
    if (r.message)
      EXPECT_NE(out.find(" " + std::to_string(r.message) + ":"), std::string::npos) << r.text << "\n" << out;
    else
      EXPECT_EQ(out, "") << r.text;
  }
}

}  // namespace
