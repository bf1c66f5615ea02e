// Literal values through the scanner: integer kinds by the C89, C99, K&R
// and Microsoft rules, floating constants, character constants and string
// literals of every kind, concatenation with mixed kinds, and the Unicode
// converters.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/il/il_types.h"
#include "cfe/lex/literals.h"
#include "cfe/lex/quoted_literals.h"
#include "cfe/lex/utf_convert.h"
#include "cfe/types/types.h"
#include "cfe/lexer_fixture.h"

namespace {

// The helpers are public because check_integers, a free function, reaches them through a pointer.
// The text scanned goes in through first_token; results come back in the global current_token, so
// a test must look at them before it scans the next token.
class Literals : public LexerFixture {
 public:
  // Scans the text's first token.
  token_kind first_token(const std::string& text) {
    // The added line end makes a text such as 'abc run into the end of its line and not straight
    // into the end of the file. Only one token is scanned, so a test can call next_token
    // afterwards to see what the literal left unread.
    open_source(text + "\n");
    return next_token();
  }
  // A constant with no type, or with a type that is not an integer type, gives ik_none, so a wrong
  // constant shows up as a failed comparison and not as a read through a null type.
  static integer_kind kind_of(const il_constant* c) {
    return c->type && c->type->kind == tk_integer ? c->type->integer.int_kind : ik_none;
  }
  // The elements of the current string literal, read big-endian.
  static std::vector<std::uint64_t> elements(std::size_t size) {
    // The terminating zero counts in the string's length, so it appears as the last element. With
    // size 2 the bytes 00 61 give 0 << 8 | 0x61 = 0x61. The loop bound drops a trailing partial
    // element, so a wrong size shows as wrong values or a wrong count, not as a read past the end.
    std::vector<std::uint64_t> out;
    const il_constant& c = current_token.constant;
    for (std::uint64_t i = 0; i + size <= c.string.length; i += size) {
      std::uint64_t v = 0;
      // Without the cast, a byte such as 0xC3 would be sign-extended where char is signed and
      // would set the upper bits of v.
      for (std::size_t b = 0; b < size; ++b) v = v << 8 | static_cast<unsigned char>(c.string.text[i + b]);
      out.push_back(v);
    }
    return out;
  }
};

// The value is compared with the 64 stored bits, so a negative result is written sign-extended.
// The message is a part of the expected output, not the whole of it.
struct IntegerCase {
  const char* text;
  integer_kind kind;
  std::uint64_t value;
  const char* message;  // "" when none
};

// The lexer is restarted before each row, so the output examined belongs to that row alone. The
// language mode is the caller's business: it has to be configured before the call. An empty
// message demands that nothing at all is printed, which is stricter than the search made for a
// non-empty one.
void check_integers(Literals* t, const std::vector<IntegerCase>& cases) {
  for (const IntegerCase& c : cases) {
    t->start_lexer();
    EXPECT_EQ(t->first_token(c.text), tok_int_constant) << c.text;
    EXPECT_EQ(current_token.constant.kind, ck_integer) << c.text;
    EXPECT_EQ(Literals::kind_of(&current_token.constant), c.kind) << c.text;
    EXPECT_EQ(current_token.constant.integer_value.bits, c.value) << c.text;
    std::string out = t->output();
    if (*c.message)
      EXPECT_NE(out.find(c.message), std::string::npos) << c.text << ": " << out;
    else
      EXPECT_EQ(out, "") << c.text;
  }
}

// Here int and long are both 32 bits wide. At 2^31 a hexadecimal constant may become unsigned int,
// but a plain decimal one skips the unsigned kinds and goes to long long. 2^64 - 1 still fits
// unsigned long long, with a message; one more is too large and leaves 0. Remarks are turned on so
// that rows with an empty message also prove that no remark is given.
TEST_F(Literals, IntegerKindsInC99) {
  show_remarks();
  check_integers(this, {
                           {"0x7FFFFFFF", ik_int, 0x7FFFFFFF, ""},
                           {"0x80000000", ik_unsigned_int, 0x80000000, ""},
                           {"2147483647", ik_int, 2147483647, ""},
                           {"2147483648", ik_long_long, 2147483648u, ""},
                           {"4294967295u", ik_unsigned_int, 4294967295u, ""},
                           {"123ul", ik_unsigned_long, 123, ""},
                           {"123lul", ik_unsigned_long_long, 123, ""},
                           {"123LL", ik_long_long, 123, ""},
                           {"1lL", ik_long_long, 1, ""},
                           {"017", ik_int, 15, ""},
                           {"0", ik_int, 0, ""},
                           {"18446744073709551615", ik_unsigned_long_long, ~0ull, "given unsigned long long"},
                           {"18446744073709551616", ik_unsigned_long, 0, "integer constant is too large"},
                       });
  // The literal word records how a constant was spelled, which its value cannot show: 0 and 0x0
  // are equal, yet only the hexadecimal spelling must carry lw_not_decimal. The 10 checks that an
  // ordinary decimal constant does not get that flag.
  start_lexer();
  first_token("0");
  EXPECT_TRUE(literal_word(&current_token.constant) & lw_zero_digit);
  start_lexer();
  first_token("10");
  EXPECT_FALSE(literal_word(&current_token.constant) & lw_not_decimal);
  start_lexer();
  first_token("0x0");
  EXPECT_TRUE(literal_word(&current_token.constant) & lw_not_decimal);
}

// Without long long in the sequence of kinds, C89 gives 2147483648 the kind unsigned long. K&R C
// keeps signed kinds instead: the 32 bits 80000000 are then negative and are stored extended to 64
// bits. The digit 9 is accepted after a leading 0 there, so 09 is 0 * 8 + 9 = 9.
TEST_F(Literals, IntegerKindsInC89AndKnrC) {
  configure([](front_end_settings& s) { s.std_version = 198912; });
  check_integers(this, {{"2147483648", ik_unsigned_long, 2147483648u, ""}});
  configure([](front_end_settings& s) { s.language_dialect = dialect_knr_c; });
  check_integers(this, {
                           // Non-decimal values that fit unsigned int are int with their bits.
                           {"0x80000000", ik_int, 0xFFFFFFFF80000000ull, ""},
                           {"2147483648", ik_long, 0xFFFFFFFF80000000ull, ""},
                           {"09", ik_int, 9, ""},
                       });
}

// The same 09 that K&R C accepts is an error in the default mode. A bad number still has to yield
// a token, so the checks look at the message and at the constant's kind, which becomes ck_error;
// the parser would otherwise take a made-up value for a real one.
TEST_F(Literals, IntegerErrorsGiveTheErrorConstant) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {{"09", "invalid octal digit"}, {"123lll", "extra text after expected end of number"}};
  for (const Case& c : cases) {
    start_lexer();
    first_token(c.text);
    EXPECT_NE(output().find(c.message), std::string::npos) << c.text;
  }
  start_lexer();
  first_token("09");
  EXPECT_EQ(current_token.constant.kind, ck_error);
  // Binary constants are tested in GNU mode with version 40300. In 0b102 the digit 2 is not binary
  // and spoils the whole number, while 0b101 is 4 + 1 = 5.
  configure([](front_end_settings& s) {
    s.gnu_c_mode = 1;
    s.gnu_version = 40300;
  });
  first_token("0b102");
  EXPECT_EQ(current_token.constant.kind, ck_error);
  EXPECT_NE(output().find("invalid binary number"), std::string::npos);
  start_lexer();
  first_token("0b101");
  EXPECT_EQ(current_token.constant.integer_value.bits, 5u);
  start_lexer();
  first_token("0x");
  EXPECT_NE(output().find("invalid hexadecimal number"), std::string::npos);
  // Even with no digits after the prefix, the token stays an integer constant, so whatever reads
  // the tokens still finds an operand here.
  EXPECT_EQ(current_token.kind, tok_int_constant);
}

// The suffix fixes the kind whatever the value: 300i8 keeps the 8-bit kind, is reported as too
// large, and wraps to 300 - 256 = 44. A width that is not supported, as in i7, gives the error
// constant instead.
TEST_F(Literals, MicrosoftSizeSuffixesAndStrictLongLong) {
  configure([](front_end_settings& s) { s.microsoft_mode = 1; });
  check_integers(this, {{"10ui64", ik_unsigned_long_long, 10, ""}, {"300i8", sized_integer_kinds[0][0], 44, "too large"}});
  start_lexer();
  first_token("10i7");
  EXPECT_EQ(current_token.constant.kind, ck_error);
  EXPECT_NE(output().find("invalid suffix on integral constant"), std::string::npos);
  // Microsoft mode has to be switched off again before strict mode is tried. The mixed-case suffix
  // lL, which the C99 test accepts without a message, is refused here.
  configure([](front_end_settings& s) {
    s.microsoft_mode = 0;
    s.strict_mode = 1;
  });
  first_token("1lL");
  EXPECT_EQ(current_token.constant.kind, ck_error);
  EXPECT_NE(output().find("invalid suffix"), std::string::npos);
}

// 9223372036854775808 is 2^63, one more than the largest long long. The two neighbours sit on one
// line so that both are scanned under the same flag, with the change of kind falling exactly
// between them.
TEST_F(Literals, IfExpressionDecimalAboveLongLongIsUnsigned) {
  show_remarks();
  open_source("9223372036854775808 9223372036854775807\n");
  scanner_modes.in_if_expression = true;
  next_token();
  EXPECT_EQ(kind_of(&current_token.constant), ik_unsigned_long_long);
  EXPECT_EQ(current_token.constant.integer_value.bits, 9223372036854775808ull);
  EXPECT_NE(output().find("given unsigned long long"), std::string::npos);
  next_token();
  EXPECT_EQ(kind_of(&current_token.constant), ik_long_long);
  // The flag lives in the global scanner_modes and not in the fixture, so it is cleared by hand
  // once the tokens are read.
  scanner_modes.in_if_expression = false;
}

// The values are exact in binary, so comparing with == is sound even for the float rows. In
// hexadecimal the exponent is a power of two: 0x1.8p1 is 1.5 * 2 = 3 and 0x10p-4F is 16 / 16 = 1.
TEST_F(Literals, FloatingConstants) {
  struct Case {
    const char* text;
    float_kind kind;
    double value;
  } cases[] = {{"1.5", fk_double, 1.5},   {"1.5f", fk_float, 1.5},   {"2.5L", fk_long_double, 2.5},
               {"1e+5", fk_double, 1e5},  {".25", fk_double, 0.25},  {"0x1.8p1", fk_double, 3.0},
               {"0x10p-4F", fk_float, 1.0}, {"1E2", fk_double, 100.0}};
  for (const Case& c : cases) {
    start_lexer();
    EXPECT_EQ(first_token(c.text), tok_float_constant) << c.text;
    ASSERT_EQ(current_token.constant.kind, ck_float) << c.text;
    EXPECT_EQ(current_token.constant.type->floating.fkind, c.kind) << c.text;
    EXPECT_EQ(current_token.constant.float_value.value, c.value) << c.text;
    EXPECT_EQ(output(), "") << c.text;
  }
  // A hexadecimal floating constant needs its p exponent, so 0x1.8 is invalid. In the last row the
  // final digit 8 sets a fraction bit beyond the 52 that a double holds, so the value has to be
  // rounded and the message says so.
  struct Bad {
    const char* text;
    const char* message;
  } bad[] = {{"1e", "invalid floating constant"},
             {"1e999", "floating constant is out of range"},
             {"0x1.8", "invalid floating constant"},
             {"1.2.3", "extra text after expected end of number"},
             {"0x1.fffffffffffff8p0", "cannot be represented exactly"}};
  for (const Bad& b : bad) {
    start_lexer();
    first_token(b.text);
    EXPECT_NE(output().find(b.message), std::string::npos) << b.text;
  }
}

// The range of a float constant is the float's: the usual spellings of
// its largest value round to it; beyond it the constant is out of range,
// except in GNU C, where it is infinity (and a double underflows to 0).
TEST_F(Literals, FloatingConstantRanges) {
  const double flt_max = 3.4028234663852886e38;
  // The long integer spelling is one below 2^128 - 2^103, the midpoint between the largest float
  // and 2^128. It must round down. Converting it to double first would land on the midpoint, and
  // the second rounding would then go up to infinity, so this row catches a conversion in two
  // steps. 0x1p128f is 2^128 itself and is out of range.
  struct Case {
    bool gnu;
    const char* text;
    double value;  // the error constant's 0 when out of range
    bool out_of_range;
  } cases[] = {{false, "3.40282347e+38F", flt_max, false},
               {false, "3.402823466e+38F", flt_max, false},
               {false, "340282356779733661637539395458142568447.0f", flt_max, false},
               {false, "3.5e38F", 0, true},
               {false, "1e39F", 0, true},
               {false, "1e400", 0, true},
               {false, "1e-400", 0, true},
               {false, "0x1p128f", 0, true},
               {false, "0x1.fffffep127f", flt_max, false},
               {false, "1e-50F", 0, false},
               {true, "1e39F", HUGE_VAL, false},
               {true, "1e400", HUGE_VAL, false},
               {true, "1e-400", 0, false},
               {true, "0x1p128f", HUGE_VAL, false},
               {true, "3.40282347e+38F", flt_max, false}};
  for (const Case& c : cases) {
    // Each row sets its own mode, and load_type_modes follows the change, as it does again after
    // the loop. Keep the two calls together when adding another change of mode.
    configure([&](front_end_settings& s) { s.gnu_c_mode = c.gnu ? 1 : 0; });
    load_type_modes();
    EXPECT_EQ(first_token(c.text), tok_float_constant) << c.text;
    const bool reported = output().find("floating constant is out of range") != std::string::npos;
    EXPECT_EQ(reported, c.out_of_range) << c.text;
    // For an out-of-range row only the message is checked; its value column is not compared.
    if (!c.out_of_range) {
      EXPECT_EQ(current_token.constant.float_value.value, c.value) << c.text;
    }
  }
  configure([](front_end_settings& s) { s.gnu_c_mode = 0; });
  load_type_modes();
}

// A floating constant with the suffix i becomes complex, with the number in its imaginary part. An
// integer one is reported as unsupported, and its token is then a floating constant, not an
// integer constant.
TEST_F(Literals, GnuImaginaryConstants) {
  configure([](front_end_settings& s) { s.gnu_c_mode = 1; });
  first_token("2.0i");
  EXPECT_EQ(current_token.constant.kind, ck_complex);
  EXPECT_EQ(current_token.constant.complex_value->imaginary.value, 2.0);
  start_lexer();
  first_token("3i");
  EXPECT_NE(output().find("complex integral types are not supported"), std::string::npos);
  EXPECT_EQ(current_token.kind, tok_float_constant);
}

// These are C constants, so their type is int. Plain char is signed here, which makes '\xff' -1,
// hence the comparison as signed 64-bit numbers. Two characters are packed with the first one
// higher: 0x61 << 8 | 0x62 = 0x6162.
TEST_F(Literals, CharacterConstants) {
  struct Case {
    const char* text;
    std::int64_t value;
  } cases[] = {{"'a'", 'a'},      {"'\\n'", 10},   {"'\\x41'", 0x41}, {"'\\101'", 0101},
               {"'\\''", '\''},   {"'\\xff'", -1}, {"'ab'", 0x6162},  {"'\\0'", 0}};
  for (const Case& c : cases) {
    start_lexer();
    EXPECT_EQ(first_token(c.text), tok_char_constant) << c.text;
    EXPECT_EQ(static_cast<std::int64_t>(current_token.constant.integer_value.bits), c.value) << c.text;
    EXPECT_EQ(kind_of(&current_token.constant), ik_int) << c.text;
  }
  start_lexer();
  // 0x100 needs nine bits and does not fit one character, so the constant becomes an error. The
  // unknown escape \q further down is milder: it draws a message but still has the value of q.
  first_token("'\\x100'");
  EXPECT_NE(output().find("character value is out of range"), std::string::npos);
  EXPECT_EQ(current_token.constant.kind, ck_error);
  start_lexer();
  first_token("''");
  EXPECT_NE(output().find("quoted string should contain at least one character"), std::string::npos);
  start_lexer();
  first_token("'abc");
  EXPECT_NE(output().find("missing closing quote"), std::string::npos);
  start_lexer();
  first_token("'\\q'");
  EXPECT_NE(output().find("unrecognized character escape sequence"), std::string::npos);
  EXPECT_EQ(current_token.constant.integer_value.bits, static_cast<std::uint64_t>('q'));
}

// In C++ a single plain character has the plain char kind, where the C test above expects int.
// Prefixed constants hold one character of their own width, so u'ab' is refused although plain
// 'ab' is packed into an int.
TEST_F(Literals, WideAndUnicodeCharacterConstants) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
    s.sw[opt_uliterals] = 1;
  });
  first_token("'a'");
  EXPECT_EQ(kind_of(&current_token.constant), plain_char_kind);
  start_lexer();
  first_token("L'\\x1234'");
  EXPECT_EQ(current_token.constant.integer_value.bits, 0x1234u);
  start_lexer();
  first_token("U'\\U0001F600'");
  EXPECT_EQ(current_token.constant.integer_value.bits, 0x1F600u);
  start_lexer();
  first_token("u'ab'");
  EXPECT_NE(output().find("too many characters in character constant"), std::string::npos);
  configure([](front_end_settings& s) { s.microsoft_mode = 1; });
  first_token("L''");
  EXPECT_NE(output().find("nonstandard empty wide character literal"), std::string::npos);
  EXPECT_EQ(current_token.constant.integer_value.bits, 0u);
}

// The sizes passed to elements are the character widths: wide characters take 2 bytes here and U
// characters 4. In the u string, 0x1F600 - 0x10000 = 0xF600 splits into 0x3D and 0x200, giving the
// surrogates D83D and DE00. In the u8 string, U+00E9 takes two bytes, so the array has 3 elements
// with its terminating zero.
TEST_F(Literals, StringLiteralsOfEveryKind) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
    s.sw[opt_uliterals] = 1;
  });
  first_token("\"ab\\n\"");
  EXPECT_EQ(elements(1), (std::vector<std::uint64_t>{'a', 'b', '\n', 0}));
  start_lexer();
  first_token("L\"a\"");
  EXPECT_EQ(string_char_kind(&current_token.constant), 1);
  EXPECT_EQ(elements(2), (std::vector<std::uint64_t>{'a', 0}));
  start_lexer();
  first_token("U\"\\x41\"");
  EXPECT_EQ(elements(4), (std::vector<std::uint64_t>{0x41, 0}));
  start_lexer();
  first_token("u\"\\U0001F600\"");
  EXPECT_EQ(elements(2), (std::vector<std::uint64_t>{0xD83D, 0xDE00, 0}));
  start_lexer();
  first_token("u8\"\\u00e9\"");
  EXPECT_EQ(elements(1), (std::vector<std::uint64_t>{0xC3, 0xA9, 0}));
  EXPECT_EQ(current_token.constant.type->array.element_count, 3u);
}

TEST_F(Literals, RawStrings) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
  });
  // The first ) is not followed by xyz and a quote, so it belongs to the text. Reaching the end of
  // the source next shows that the closing delimiter was consumed in full.
  first_token("R\"xyz(a)b)xyz\"");
  EXPECT_EQ(elements(1), (std::vector<std::uint64_t>{'a', ')', 'b', 0}));
  EXPECT_EQ(next_token(), tok_end_of_source);
  // A raw string runs over lines; its line ends are kept.
  start_lexer();
  // Elsewhere a backslash before a line end splices the lines and both characters vanish; in a raw
  // string both must survive. The x proves that scanning goes on correctly after the literal, on
  // its second line.
  first_token("R\"(one\\\ntwo)\" x");
  EXPECT_EQ(elements(1), (std::vector<std::uint64_t>{'o', 'n', 'e', '\\', '\n', 't', 'w', 'o', 0}));
  EXPECT_EQ(next_token(), tok_identifier);
  start_lexer();
  first_token("R\"a(x\ny)a\"");
  EXPECT_EQ(elements(1), (std::vector<std::uint64_t>{'x', '\n', 'y', 0}));
  // A delimiter of 17 characters: the text is read as an ordinary string.
  start_lexer();
  first_token("R\"abcdefghijklmnopq(x)abcdefghijklmnopq\"");
  EXPECT_NE(output().find("raw string indicator ignored"), std::string::npos);
  start_lexer();
  first_token("R\"d(never ends");
  EXPECT_NE(output().find("ending delimiter for raw string not found"), std::string::npos);
}

TEST_F(Literals, UnterminatedStringsEndAtTheLineEnd) {
  first_token("\"abc");
  EXPECT_NE(output().find("missing closing quote"), std::string::npos);
  EXPECT_EQ(current_token.constant.kind, ck_error);
  // Old GNU versions continue the literal on the next line.
  configure([](front_end_settings& s) {
    s.gnu_c_mode = 1;
    s.gnu_version = 30200;
  });
  // The literal really contains a line end here, and that line end becomes an element of the
  // string. No message may appear, unlike in the first case.
  first_token("\"ab\ncd\" x");
  EXPECT_EQ(elements(1), (std::vector<std::uint64_t>{'a', 'b', '\n', 'c', 'd', 0}));
  EXPECT_EQ(output(), "");
  EXPECT_EQ(next_token(), tok_identifier);
}

TEST_F(Literals, ConcatenationWithMixedKinds) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
    s.sw[opt_uliterals] = 1;
  });
  // The plain part is widened to match the wide one. The array has 3 elements, not 4, because the
  // zero that ended the first literal is dropped. One call of next_token takes both literals.
  first_token("\"a\" L\"b\"");
  EXPECT_EQ(string_char_kind(&current_token.constant), 1);
  EXPECT_EQ(elements(2), (std::vector<std::uint64_t>{'a', 'b', 0}));
  EXPECT_EQ(current_token.constant.type->array.element_count, 3u);
  EXPECT_EQ(next_token(), tok_end_of_source);
  start_lexer();
  // To find out whether another literal follows, the scanner has to look past the second one. The
  // x it meets there must still come out as the next token.
  first_token("\"ab\" \"c\" x");
  EXPECT_EQ(elements(1), (std::vector<std::uint64_t>{'a', 'b', 'c', 0}));
  EXPECT_EQ(next_token(), tok_identifier);
  start_lexer();
  first_token("u8\"a\" L\"b\"");
  EXPECT_NE(output().find("string literals with different character kinds cannot be concatenated"),
            std::string::npos);
  EXPECT_EQ(current_token.constant.kind, ck_error);
  // Where mixing is not allowed, plain and wide still join, with an error
  // that options may lower.
  configure([](front_end_settings& s) { s.std_version = 199711; });
  // The message alone does not tell this case from the u8 one above, which ends in an error
  // constant. The elements show that the joined wide string is kept here.
  first_token("L\"a\" \"b\"");
  EXPECT_NE(output().find("different character kinds"), std::string::npos);
  EXPECT_EQ(elements(2), (std::vector<std::uint64_t>{'a', 'b', 0}));
}

// The suffix is stored apart from the value, so 12_km still holds 12. Literals with two different
// suffixes cannot be joined under one, yet the token stays a user-defined literal after the
// message.
TEST_F(Literals, UserDefinedLiteralSuffixes) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 201103;
    s.sw[opt_user_defined_literals] = 1;
  });
  EXPECT_EQ(first_token("12_km"), tok_user_defined_literal);
  EXPECT_STREQ(current_token.literal_suffix, "_km");
  EXPECT_EQ(current_token.constant.integer_value.bits, 12u);
  start_lexer();
  EXPECT_EQ(first_token("\"a\"_x \"b\"_y"), tok_user_defined_literal);
  EXPECT_NE(output().find("user-defined literal suffix does not match"), std::string::npos);
  start_lexer();
  first_token("'ab'_c");
  EXPECT_NE(output().find("multicharacter literal cannot be part of a user-defined literal"), std::string::npos);
}

// The converters take their source and target pointers by address and move them on, so target
// minus start is the number of units written. Both pointers must therefore be set afresh before
// the next call.
TEST_F(Literals, UnicodeConverters) {
  // UTF-32 to UTF-16 and back.
  std::uint32_t in32[] = {0x41, 0x1F600, 0x10FFFF};
  std::uint16_t out16[8];
  const std::uint32_t* s32 = in32;
  std::uint16_t* t16 = out16;
  EXPECT_EQ(utf32_to_utf16(&s32, in32 + 3, &t16, out16 + 8, true), utf_ok);
  // 0x41 takes one UTF-16 unit and the two characters above 0xFFFF take a surrogate pair each: 1 +
  // 2 + 2 = 5.
  ASSERT_EQ(t16 - out16, 5);
  EXPECT_EQ(out16[1], 0xD83D);
  EXPECT_EQ(out16[2], 0xDE00);
  std::uint32_t back[8];
  const std::uint16_t* s16 = out16;
  std::uint32_t* t32 = back;
  EXPECT_EQ(utf16_to_utf32(&s16, out16 + 5, &t32, back + 8, true), utf_ok);
  EXPECT_EQ(std::vector<std::uint32_t>(back, t32), std::vector<std::uint32_t>(in32, in32 + 3));
  // A lone surrogate is illegal strictly; a high surrogate at the end is
  // an unfinished sequence; a full target stops with 2.
  std::uint32_t lone[] = {0xD800};
  s32 = lone;
  t16 = out16;
  EXPECT_EQ(utf32_to_utf16(&s32, lone + 1, &t16, out16 + 8, true), utf_illegal);
  std::uint16_t high[] = {0xD83D};
  s16 = high;
  t32 = back;
  EXPECT_EQ(utf16_to_utf32(&s16, high + 1, &t32, back + 8, true), utf_source_exhausted);
  // 0x1F600 needs two units and the target has room for one.
  s32 = in32 + 1;
  t16 = out16;
  EXPECT_EQ(utf32_to_utf16(&s32, in32 + 2, &t16, out16 + 1, true), utf_target_full);
  // UTF-8 validity: over-long forms and surrogates are illegal; lenient
  // conversion writes U+FFFD and goes on.
  const unsigned char overlong[] = {0xC0, 0x80, 'a'};
  const unsigned char* s8 = overlong;
  t32 = back;
  EXPECT_EQ(utf8_to_utf32(&s8, overlong + 3, &t32, back + 8, true), utf_illegal);
  s8 = overlong;
  t32 = back;
  EXPECT_EQ(utf8_to_utf32(&s8, overlong + 3, &t32, back + 8, false), utf_ok);
  EXPECT_EQ(back[0], 0xFFFDu);
  // How many replacement characters the two bad bytes produce is left open; only the first element
  // and the last one are fixed.
  EXPECT_EQ(t32[-1], static_cast<std::uint32_t>('a'));
  unsigned char out8[16];
  std::uint32_t big[] = {0x20AC};
  s32 = big;
  unsigned char* t8 = out8;
  EXPECT_EQ(utf32_to_utf8(&s32, big + 1, &t8, out8 + 16, true), utf_ok);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out8), reinterpret_cast<char*>(t8)), "\xE2\x82\xAC");
  // One character at a time.
  const unsigned char text[] = {0xE2, 0x82, 0xAC, 0xFF, 0xED, 0xA0, 0x80, 0};
  const unsigned char* c = text;
  std::uint32_t cp;
  EXPECT_EQ(decode_utf8_char(&c, &cp), 0);
  EXPECT_EQ(cp, 0x20ACu);
  EXPECT_EQ(decode_utf8_char(&c, &cp), 3);
  EXPECT_EQ(cp, 0xFFFDu);
  EXPECT_EQ(c, text + 4);
  EXPECT_EQ(decode_utf8_char(&c, &cp), 0);  // a surrogate
  EXPECT_EQ(cp, 0xFFFDu);
  EXPECT_EQ(c, text + 7);
}

}  // namespace
