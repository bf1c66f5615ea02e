/*
 * Checks the folding of single operations and conversions directly on constants, without
 * expression trees. One test reads prefix expressions with their expected bits from a data file;
 * OracleFolder parses each of them, applies C's conversions to the operands and folds from the
 * inside out. The other tests use the binary and unary helpers of ConstFold on chosen operands and
 * look at the value, the message number and the severity. Language mode and target settings are
 * changed inside some tests, and the order of those changes determines which result is expected.
 */
#include "cfe/types/const_fold.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "cfe/il/il_decls.h"
#include "cfe/types/conversions.h"
#include "cfe/types/layout_fixture.h"

namespace {

// Wraps the two fold functions so that a test gets the result and all that was reported in one
// value.
class ConstFold : public LayoutFixture {
 protected:
  // Stores v as it is, without narrowing it to type, so the caller has to pass a value the type
  // can hold, such as 4294967295 for unsigned int.
  static il_constant* integer(int64_t v, il_type* type) {
    il_constant* c = alloc_constant(ck_integer);
    c->type = type;
    c->integer_value = target_integer_from_signed(v);
    return c;
  }
  static il_constant* floating(double v, il_type* type) {
    il_constant* c = alloc_constant(ck_float);
    c->type = type;
    c->float_value.value = v;
    return c;
  }
  // A message number of 0 means nothing was reported. A message does not rule out a result: an int
  // overflow gives both a warning and the wrapped value.
  struct outcome {
    il_constant* result;
    int folded;
    int not_constant;
    constant_message message;
  };
  static outcome binary(operator_kind op, il_constant* l, il_constant* r, il_type* type) {
    // The result starts as ck_error.
    outcome o{alloc_constant(ck_error), 0, 0, {}};
    int dependent = 0;
    o.folded = fold_binary_operation(op, l, r, type, o.result, ccf_report_errors | ccf_reporting_allowed,
                                     &null_source_position, &o.not_constant, &dependent, &o.message);
    return o;
  }
  static outcome unary(operator_kind op, il_constant* c, il_type* type) {
    outcome o{alloc_constant(ck_error), 0, 0, {}};
    int dependent = 0;
    o.folded = fold_unary_operation(op, c, type, o.result, ccf_report_errors | ccf_reporting_allowed,
                                    &null_source_position, &o.not_constant, &dependent, &o.message);
    return o;
  }
  // Reads all 64 bits as signed. A negative int result compares correctly because it is stored
  // sign-extended, as the expected -2147483648 shows.
  static int64_t value(const il_constant* c) { return static_cast<int64_t>(c->integer_value.bits); }
};

// --- The oracle: expressions folded by the cross gcc -------------------------------------------

// Prefix expressions of the oracle's data, folded as a C front end folds
// them: operands converted by the usual arithmetic conversions first.
class OracleFolder {
 public:
  // One folder handles one expression, since the read position and the failed flag are not reset.
  explicit OracleFolder(const std::string& text) : in_(text) {}

  // Reads one parenthesized form: lit with a type and a value, cast with a type and an operand, or
  // an operator with its operands. Operands are parsed by recursion, so they are folded before the
  // operator is applied. For (+ (lit c 1) (lit i 2)) the char is promoted and the result is the
  // int 3.
  il_constant* parse() {
    expect('(');
    std::string op = word();
    il_constant* result = nullptr;
    if (op == "lit") {
      il_type* t = type_of(word());
      std::string v = word();
      // Non-negative integers go through stoull because unsigned long long values may exceed the
      // signed range; the cast keeps their bits, so 18446744073709551615 is stored as 64 ones.
      if (is_floating_point_type(t))
        result = make_float(std::strtod(v.c_str(), nullptr), t);
      else if (v[0] == '-')
        result = make_int(std::stoll(v), t);
      else
        result = make_int(static_cast<int64_t>(std::stoull(v)), t);
    } else if (op == "cast") {
      il_type* t = type_of(word());
      result = parse();
      convert(result, t, false);
    } else {
      std::vector<il_constant*> operands;
      while (peek() != ')') operands.push_back(parse());
      // The number of operands decides, as "-" and "+" name both a unary and a binary operator.
      result = operands.size() == 1 ? apply_unary(op, operands[0]) : apply_binary(op, operands[0], operands[1]);
    }
    expect(')');
    return result;
  }

  // Maps the short type names of the data to types. An unknown name makes at throw.
  static il_type* type_of(const std::string& name) {
    static const std::map<std::string, integer_kind> ints = {
        {"c", ik_char}, {"sc", ik_signed_char}, {"uc", ik_unsigned_char}, {"s", ik_short},
        {"us", ik_unsigned_short}, {"i", ik_int}, {"ui", ik_unsigned_int}, {"l", ik_long},
        {"ul", ik_unsigned_long}, {"ll", ik_long_long}, {"ull", ik_unsigned_long_long}};
    if (name == "f") return get_float_type(fk_float);
    if (name == "d") return get_float_type(fk_double);
    return get_integer_type(ints.at(name));
  }
  // Once set it stays set, while parsing and folding go on. The caller must look at it before
  // using the result.
  bool failed = false;

 private:
  std::istringstream in_;

  char peek() {
    in_ >> std::ws;
    return static_cast<char>(in_.peek());
  }
  // Consumes one character even when it is the wrong one, and records the mismatch.
  void expect(char c) {
    if (peek() != c) failed = true;
    in_.get();
  }
  std::string word() {
    in_ >> std::ws;
    std::string w;
    // A parenthesis ends a word as white space does, so the 5 in "(lit i 5)" is read without the
    // bracket.
    while (in_.peek() != EOF && !std::isspace(in_.peek()) && in_.peek() != '(' && in_.peek() != ')')
      w.push_back(static_cast<char>(in_.get()));
    return w;
  }
  static il_constant* make_int(int64_t v, il_type* t) {
    il_constant* c = alloc_constant(ck_integer);
    c->type = t;
    c->integer_value = target_integer_from_signed(v);
    return c;
  }
  static il_constant* make_float(double v, il_type* t) {
    il_constant* c = alloc_constant(ck_float);
    c->type = t;
    c->float_value.value = v;
    return c;
  }
  // Changes c in place. The implicit argument separates the conversions an operator applies from a
  // written cast.
  void convert(il_constant* c, il_type* t, bool implicit) {
    int not_constant = 0;
    constant_message m;
    convert_constant(c, t, implicit, ccf_reporting_allowed, 0, &not_constant, &m, &null_source_position);
    if (not_constant || c->kind == ck_error) failed = true;
  }
  // Ranks below long are not told apart, which suffices because common_type promotes both types
  // first.
  static int rank(const il_type* t) {
    switch (skip_typerefs(t)->integer.int_kind) {
      case ik_long_long: case ik_unsigned_long_long: return 5;
      case ik_long: case ik_unsigned_long: return 4;
      default: return 3;
    }
  }
  // The usual arithmetic conversions of C.
  static il_type* common_type(il_type* a, il_type* b) {
    // Floating types go through the promotion as well, which has to leave them unchanged for the
    // test that follows.
    a = integral_promotion_type(a);
    b = integral_promotion_type(b);
    if (is_floating_point_type(a) || is_floating_point_type(b)) {
      if (skip_typerefs(a) == get_float_type(fk_double) || skip_typerefs(b) == get_float_type(fk_double))
        return get_float_type(fk_double);
      return get_float_type(fk_float);
    }
    if (skip_typerefs(a) == skip_typerefs(b)) return a;
    bool sa = is_signed_integer_type(a), sb = is_signed_integer_type(b);
    if (sa == sb) return rank(a) >= rank(b) ? a : b;
    il_type* u = sa ? b : a;
    il_type* s = sa ? a : b;
    // With int and unsigned int the ranks are equal and the unsigned type wins.
    if (rank(u) >= rank(s)) return u;
    // A signed type of higher rank wins if it is larger: unsigned int with an 8-byte long long
    // gives long long. At equal sizes it could not hold all unsigned values, so its unsigned
    // counterpart is used.
    if (skip_typerefs(s)->size > skip_typerefs(u)->size) return s;
    return get_opposite_signedness_integer_type(skip_typerefs(s)->integer.int_kind);
  }
  // Folds without ccf_report_errors, unlike the helpers of ConstFold, and drops the message: for
  // the oracle it matters just whether a result came out.
  il_constant* fold1(operator_kind op, il_constant* c, il_type* type) {
    il_constant* r = alloc_constant(ck_error);
    int not_constant = 0, dependent = 0;
    constant_message m;
    if (!fold_unary_operation(op, c, type, r, ccf_reporting_allowed, &null_source_position, &not_constant,
                              &dependent, &m))
      failed = true;
    return r;
  }
  il_constant* fold2(operator_kind op, il_constant* l, il_constant* r, il_type* type) {
    il_constant* out = alloc_constant(ck_error);
    int not_constant = 0, dependent = 0;
    constant_message m;
    if (!fold_binary_operation(op, l, r, type, out, ccf_reporting_allowed, &null_source_position, &not_constant,
                               &dependent, &m))
      failed = true;
    return out;
  }
  il_constant* apply_unary(const std::string& op, il_constant* c) {
    il_type* i = get_integer_type(ik_int);
    // Logical not gives int for an operand of any type, so it is handled before the promotion.
    if (op == "!") return fold1(eok_not, c, i);
    il_type* p = integral_promotion_type(c->type);
    convert(c, p, true);
    if (op == "-") return fold1(eok_negate, c, p);
    if (op == "~") return fold1(eok_complement, c, p);
    // Whatever name is left is taken as unary plus, which makes the promotion visible in the
    // result type.
    return fold1(eok_unary_plus, c, p);
  }
  il_constant* apply_binary(const std::string& op, il_constant* l, il_constant* r) {
    il_type* i = get_integer_type(ik_int);
    // Both operands have already been folded by parse, and they keep their own types, as && and ||
    // apply no common type.
    if (op == "&&" || op == "||") return fold2(op == "&&" ? eok_land : eok_lor, l, r, i);
    if (op == "<<" || op == ">>") {
      convert(l, integral_promotion_type(l->type), true);
      convert(r, integral_promotion_type(r->type), true);
      // Shift operands are promoted separately, and the promoted left one gives the result type:
      // an unsigned char shifted by a long long is an int.
      return fold2(op == "<<" ? eok_shift_left : eok_shift_right, l, r, l->type);
    }
    static const std::map<std::string, operator_kind> ops = {
        {"+", eok_add}, {"-", eok_subtract}, {"*", eok_multiply}, {"/", eok_divide}, {"%", eok_remainder},
        {"&", eok_and}, {"|", eok_or}, {"^", eok_xor}, {"==", eok_eq}, {"!=", eok_ne},
        {"<", eok_lt}, {">", eok_gt}, {"<=", eok_le}, {">=", eok_ge}};
    operator_kind k = ops.at(op);
    il_type* t = common_type(l->type, r->type);
    convert(l, t, true);
    convert(r, t, true);
    // Depends on the comparison operators lying together in the enumeration, from eok_eq to
    // eok_le. Their result is int, whatever type the operands were converted to.
    bool comparison = k >= eok_eq && k <= eok_le;
    return fold2(k, l, r, comparison ? i : t);
  }
};

// Floating results are compared by their bits as a double, also when their type is float. This
// tells -0.0 from 0.0 and lets NaNs be compared.
uint64_t result_bits(const il_constant* c) {
  if (c->kind == ck_float) {
    double d = c->float_value.value;
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
  }
  return c->integer_value.bits;
}

TEST_F(ConstFold, RandomExpressionsMatchTheCrossCompilerBitForBit) {
  gnu_c();
  std::ifstream in(KORVO_TESTS_DIR "/cfe/types/fold_oracle.data");
  std::string line;
  int compared = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string head, type, bits;
    // A line holds the word expr, the result type, the expected bits in hexadecimal and then the
    // expression; lines that start with another word are skipped.
    words >> head >> type >> bits;
    if (head != "expr") continue;
    std::string expression;
    std::getline(words, expression);
    OracleFolder folder(expression);
    il_constant* c = folder.parse();
    ASSERT_FALSE(folder.failed) << expression;
    EXPECT_EQ(skip_typerefs(c->type), skip_typerefs(OracleFolder::type_of(type))) << expression;
    EXPECT_EQ(result_bits(c), std::stoull(bits, nullptr, 16)) << expression;
    ++compared;
  }
  // If the data file cannot be opened the loop runs zero times, and this check is what makes the
  // test fail.
  EXPECT_GE(compared, 1000);
}

// --- The Part's cases -------------------------------------------------------------------------

TEST_F(ConstFold, IntegerOverflowDivisionAndShifts) {
  il_type* i = t_int();
  il_type* u = get_integer_type(ik_unsigned_int);
  // 2147483648 does not fit into int, so the value wraps to -2147483648 and comes with a warning.
  // The unsigned sum below wraps to 0 without one.
  outcome o = binary(eok_add, integer(2147483647, i), integer(1, i), i);
  EXPECT_EQ(value(o.result), -2147483648ll);
  EXPECT_EQ(o.message.number, 61);
  EXPECT_EQ(o.message.severity, ds_warning);
  o = binary(eok_add, integer(4294967295, u), integer(1, u), u);
  EXPECT_EQ(value(o.result), 0);
  EXPECT_EQ(o.message.number, 0);
  o = binary(eok_remainder, integer(5, i), integer(0, i), i);
  EXPECT_EQ(o.message.number, 180);
  EXPECT_EQ(o.result->kind, ck_error);
  o = binary(eok_divide, integer(5, i), integer(0, i), i);
  EXPECT_EQ(o.message.number, 39);
  // The quotient 2147483648 is one more than the largest int, so this division overflows like an
  // addition and wraps back to the dividend.
  o = binary(eok_divide, integer(-2147483648ll, i), integer(-1, i), i);
  EXPECT_EQ(value(o.result), -2147483648ll);
  EXPECT_EQ(o.message.number, 61);
  o = binary(eok_shift_right, integer(-8, i), integer(1, i), i);
  EXPECT_EQ(value(o.result), -4);
  // A global target setting. It is put back after the check, as is the shift count setting at the
  // end.
  TARG_RIGHT_SHIFT_IS_ARITHMETIC = 0;
  o = binary(eok_shift_right, integer(-8, i), integer(1, i), i);
  // Without the sign extension 0xFFFFFFF8 becomes 0x7FFFFFFC, which is 2147483644.
  EXPECT_EQ(value(o.result), 2147483644);
  TARG_RIGHT_SHIFT_IS_ARITHMETIC = 1;
  // The count 32 equals the width of int and is the first one too large.
  o = binary(eok_shift_left, integer(1, i), integer(32, i), i);
  EXPECT_EQ(o.message.number, 63);
  EXPECT_EQ(o.result->kind, ck_error);  // an error outside Microsoft and GNU modes
  o = binary(eok_shift_left, integer(1, i), integer(-1, i), i);
  EXPECT_EQ(o.message.number, 62);
  gnu_c();
  o = binary(eok_shift_left, integer(1, i), integer(32, i), i);
  EXPECT_EQ(o.message.number, 63);
  EXPECT_EQ(o.message.severity, ds_warning);
  EXPECT_EQ(value(o.result), 0);
  TARG_TOO_LARGE_SHIFT_COUNT_IS_TAKEN_MODULO_SIZE = 1;
  o = binary(eok_shift_left, integer(1, i), integer(32, i), i);
  // 32 modulo the width 32 is 0, so 1 is shifted by nothing.
  EXPECT_EQ(value(o.result), 1);
  TARG_TOO_LARGE_SHIFT_COUNT_IS_TAKEN_MODULO_SIZE = 0;
}

TEST_F(ConstFold, FloatingDivisionByZeroIsAnErrorUnlessGnu) {
  il_type* d = get_float_type(fk_double);
  outcome o = binary(eok_divide, floating(1.0, d), floating(0.0, d), d);
  EXPECT_EQ(o.message.number, 39);
  EXPECT_EQ(o.message.severity, ds_error);
  gnu_c();
  EXPECT_TRUE(float_division_by_zero_permitted());
  o = binary(eok_divide, floating(1.0, d), floating(0.0, d), d);
  EXPECT_EQ(o.message.number, 0);
  EXPECT_TRUE(std::isinf(o.result->float_value.value));
  il_type* f = get_float_type(fk_float);
  // 3e39 is beyond the largest float, about 3.4e38, though a double could hold it, so the range
  // check has to go by the result type.
  o = binary(eok_multiply, floating(3e38, f), floating(10, f), f);
  EXPECT_EQ(o.message.number, 0);  // GNU: an infinity
  fe_settings.gnu_c_mode = 0;
  // Changing the setting is followed by a reload, so that folding sees the mode without GNU C.
  load_type_modes();
  o = binary(eok_multiply, floating(3e38, f), floating(10, f), f);
  EXPECT_EQ(o.message.number, 223);
}

TEST_F(ConstFold, NanComparisonsAndComplexArithmetic) {
  il_type* d = get_float_type(fk_double);
  il_type* i = t_int();
  double nan = std::nan("");
  // A NaN is unequal to everything, itself included, and unordered: != gives 1, while == and <
  // give 0.
  EXPECT_EQ(value(binary(eok_ne, floating(nan, d), floating(1, d), i).result), 1);
  EXPECT_EQ(value(binary(eok_eq, floating(nan, d), floating(nan, d), i).result), 0);
  EXPECT_EQ(value(binary(eok_lt, floating(nan, d), floating(1, d), i).result), 0);
  il_type* cd = get_complex_type(fk_double);
  auto complex_value = [&](double re, double im) {
    il_constant* c = alloc_constant(ck_complex);
    c->type = cd;
    c->complex_value->real.value = re;
    c->complex_value->imaginary.value = im;
    return c;
  };
  // The real part is 1*3 - 2*4 = -5 and the imaginary part 1*4 + 2*3 = 10. Dividing that product
  // by 3 + 4i below leads back to 1 + 2i exactly.
  outcome o = binary(eok_multiply, complex_value(1, 2), complex_value(3, 4), cd);
  ASSERT_EQ(o.result->kind, ck_complex);
  EXPECT_EQ(o.result->complex_value->real.value, -5.0);
  EXPECT_EQ(o.result->complex_value->imaginary.value, 10.0);
  o = binary(eok_divide, complex_value(-5, 10), complex_value(3, 4), cd);
  EXPECT_EQ(o.result->complex_value->real.value, 1.0);
  EXPECT_EQ(o.result->complex_value->imaginary.value, 2.0);
  EXPECT_EQ(value(binary(eok_eq, complex_value(1, 2), complex_value(1, 2), i).result), 1);
  o = unary(eok_conj, complex_value(1, 2), cd);
  EXPECT_EQ(o.result->complex_value->imaginary.value, -2.0);
}

TEST_F(ConstFold, PointerArithmeticAndComparisons) {
  il_type* i = t_int();
  il_variable* a = make_variable(sc_static);
  a->type = array_of(i, 10);
  il_constant* base = alloc_constant(ck_address);
  set_variable_address_constant(a, base, false);
  // The address is given the type pointer to int in place of one to the whole array, so additions
  // count in elements of 4 bytes.
  base->type = make_pointer_type(i);
  base->flags1 |= cf1_type_converted;
  il_type* pi = make_pointer_type(i);
  // Ten elements lead to offset 40, one past the end, which is a valid pointer and brings no
  // message. Eleven go beyond that and are reported.
  outcome o = binary(eok_pointer_add, base, integer(10, i), pi);
  EXPECT_EQ(o.folded, 1);
  EXPECT_EQ(o.result->address.offset, 40u);
  EXPECT_EQ(o.message.number, 0);
  o = binary(eok_pointer_add, base, integer(11, i), pi);
  EXPECT_EQ(o.message.number, 171);
  o = binary(eok_subscript, base, integer(11, i), pi);
  EXPECT_EQ(o.message.number, 176);
  il_constant* third = binary(eok_pointer_add, base, integer(3, i), pi).result;
  il_constant* first = binary(eok_pointer_add, base, integer(1, i), pi).result;
  // The offsets are 12 and 4, and their difference of 8 bytes is divided by the element size to
  // give 2.
  EXPECT_EQ(value(binary(eok_pointer_difference, third, first, i).result), 2);
  EXPECT_EQ(value(binary(eok_lt, first, third, i).result), 1);
  // 0 == &v for a variable with a compile-time address.
  il_constant* null = integer(0, i);
  int nc = 0;
  // Turns the integer 0 into a null pointer of type int * in place, so that both sides of the
  // comparison are pointers.
  convert_constant(null, pi, 1, ccf_all, 0, &nc, nullptr, &null_source_position);
  EXPECT_EQ(value(binary(eok_eq, null, base, i).result), 0);
  il_variable* w = make_variable(sc_static);
  w->type = i;
  il_constant* other = alloc_constant(ck_address);
  set_variable_address_constant(w, other, false);
  // Whether two different variables share an address is not decided here; the comparison is left
  // unfolded.
  EXPECT_EQ(binary(eok_eq, base, other, i).folded, 0);
}

TEST_F(ConstFold, LogicalOperatorsAndNotIntegralResults) {
  il_type* i = t_int();
  EXPECT_EQ(value(binary(eok_land, integer(0, i), integer(5, i), i).result), 0);
  EXPECT_EQ(value(binary(eok_lor, integer(0, i), integer(5, i), i).result), 1);
  EXPECT_EQ(value(unary(eok_not, integer(0, i), i).result), 1);
  // The sum is a constant, but a floating one, and the flag keeps it apart from integral
  // constants.
  outcome o = binary(eok_add, floating(1.5, get_float_type(fk_double)), floating(1, get_float_type(fk_double)),
                     get_float_type(fk_double));
  EXPECT_TRUE(o.result->flags1 & cf1_not_integral_constant);
  o = unary(eok_complement, integer(0, get_integer_type(ik_unsigned_char)), i);
  // The complement of 0 is all ones, and the result is flagged as a bit pattern.
  EXPECT_TRUE(o.result->flags1 & cf1_bit_pattern);
}

}  // namespace
