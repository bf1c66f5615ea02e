// Option table and option reading: long, abbreviated, letter and cluster
// forms, arguments, -M digit modes, -A assertions and the number parsers.
#include "cfe/driver/fe_options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Reads every option of the argument list; each option shows as its
// name (with "=argument" when it has one), then the remaining elements as
// "file:" entries, or the pending error as "error N text".
std::string read_options(std::initializer_list<const char*> args) {
  // The reader works on global state, so the arguments of the previous case are dropped first.
  reset_fe_argument_reading();
  for (const char* a : args) add_fe_argument(a);
  std::string out;
  auto add = [&](const std::string& s) {
    if (!out.empty()) out += ' ';
    out += s;
  };
  while (const fe_option_row* row = next_fe_option()) {
    std::string s = row->name;
    // A null argument means that the option has none, and then no "=" is shown.
    if (fe_option_argument) s += std::string("=") + fe_option_argument;
    add(s);
  }
  // Reading also stops at an error, so the pending error must be checked before the leftover
  // elements are taken as files. Options read before the error stay in the result, as in
  // "no_warnings error 573 -wZ".
  if (fe_cmd_error_pending()) {
    const fe_cmd_error& e = pending_fe_cmd_error();
    add("error " + std::to_string(e.number) + " " + e.text);
    for (const std::string& sup : e.supplements) add("[" + sup + "]");
    return out;
  }
  while (const char* f = next_fe_file_argument()) add(std::string("file:") + f);
  return out;
}

TEST(FeOptionTable, RowsAndNumbers) {
  EXPECT_EQ(fe_option_table_size, 268);
  std::set<std::string> names;
  std::set<int> numbers;
  std::set<char> letters;
  for (int i = 0; i < fe_option_table_size; ++i) {
    const fe_option_row& r = fe_option_table[i];
    // A repeated name would make lookup depend on row order. Numbers, in contrast, may repeat,
    // because several names can stand for one option.
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_EQ(r.name_length, static_cast<int>(std::string(r.name).size()));
    EXPECT_GE(r.id, 1);
    EXPECT_LE(r.id, 181);
    numbers.insert(r.id);
    // A zero letter means that the option has no short form. The others must differ, because a
    // cluster such as -bA is resolved letter by letter.
    if (r.letter) {
      EXPECT_TRUE(letters.insert(r.letter).second) << r.letter;
    }
  }
  // The 268 rows share 172 different numbers, so 9 of the numbers from 1 to 181 are not used.
  EXPECT_EQ(numbers.size(), 172u);
  EXPECT_EQ(opt_mmap_address, 170);
  EXPECT_EQ(opt_cpp11, 139);
}

struct reading_case {
  std::initializer_list<const char*> args;
  const char* expected;
};

TEST(FeOptionReading, Forms) {
  const reading_case cases[] = {
      // Exact names, "no_" forms and abbreviations.
      {{"--no_rtti", "a.c"}, "no_rtti file:a.c"},
      {{"--rtt"}, "rtti"},
      {{"--c"}, "c"},
      {{"--microsoft_v=1310"}, "microsoft_version=1310"},
      // Arguments: "=value", the next element, rest of a letter cluster.
      {{"-Ifoo", "-I", "foo"}, "include_directory=foo include_directory=foo"},
      {{"--include_directory", "dir", "x.c"}, "include_directory=dir file:x.c"},
      {{"--instantiate=used"}, "instantiate=used"},
      // Clusters of letters; an argument ends the cluster.
      {{"-bA"}, "cfront_2.1 strict"},
      {{"-pxIinc", "s.c"}, "c++ exceptions include_directory=inc file:s.c"},
      {{"-su"}, "signed_chars unsigned_chars"},
      {{"-$#"}, "dollar timing"},
      // "--" ends the options; "-" is a file name (standard input).
      {{"--", "-w"}, "file:-w"},
      {{"-w", "x.c", "y.c"}, "no_warnings file:x.c file:y.c"},
      {{"a.c", "--strict"}, "file:a.c file:--strict"},
      // -M followed by one digit reaches the reader as -M.
      {{"-M2"}, "dependencies"},
      // -A never reaches the reader.
      {{"-Afoo(bar)", "-m"}, "c"},
  };
  for (const reading_case& c : cases) {
    std::string args;
    for (const char* a : c.args) args += std::string(a) + " ";
    EXPECT_EQ(read_options(c.args), c.expected) << "args: " << args;
  }
}

TEST(FeOptionReading, Errors) {
  // An argument is refused where the option takes none, as in --strict=1, and required where it
  // takes one, so an empty value after "=" also fails. An abbreviation that fits several names
  // gives error 925 and lists them all in table order, not alphabetically.
  const reading_case cases[] = {
      {{"--bogus"}, "error 573 --bogus"},
      {{"--strict=1"}, "error 573 --strict=1"},
      {{"--include_directory="}, "error 573 --include_directory="},
      {{"--include_directory"}, "error 573 --include_directory"},
      {{"-I"}, "error 573 -I"},
      {{"-wZ"}, "no_warnings error 573 -wZ"},
      {{"--embedded_c"}, "error 573 --embedded_c"},
      {{"--no_embedded_c"}, "error 573 --no_embedded_c"},
      {{"--=x"}, "error 573 --=x"},
      {{"--no_r"},
       "error 925 no_r [no_restrict] [no_rtti] [no_remove_unneeded_entities] [no_rvalue_refs]"},
      {{"--c+"},
       "error 925 c+ [c++] [c++11] [c++0x] [c++11_sfinae] [c++11_sfinae_ignore_access] "
       "[c++14] [c++03]"},
  };
  for (const reading_case& c : cases) {
    std::string args;
    for (const char* a : c.args) args += std::string(a) + " ";
    EXPECT_EQ(read_options(c.args), c.expected) << "args: " << args;
  }
}

TEST(FeOptionReading, SeenMarksTheOptionNumber) {
  // The mark belongs to the option number, so --no_lambdas counts as seen although it turns the
  // feature off, and --c++0x marks the number it shares with c++11. Rvalue references were not
  // written on the line and stay unmarked.
  read_options({"--no_lambdas", "--c++0x"});
  EXPECT_TRUE(fe_option_seen[opt_lambdas]);
  EXPECT_TRUE(fe_option_seen[opt_cpp11]);
  EXPECT_FALSE(fe_option_seen[opt_rvalue_refs]);
  EXPECT_TRUE(option_given_for_message(2667));
  EXPECT_FALSE(option_given_for_message(2666));
  EXPECT_FALSE(option_given_for_message(2669));
  EXPECT_FALSE(option_given_for_message(1));
}

TEST(FeOptionReading, PrependPutsDerivedOptionsFirst) {
  reset_fe_argument_reading();
  add_fe_argument("--no_rtti");
  add_fe_argument("x.c");
  // Each call puts its argument at the very front, so the one prepended last is read first: -p and
  // then --rtti come out as --rtti, -p.
  prepend_fe_argument("-p");
  prepend_fe_argument("--rtti");
  ASSERT_EQ(fe_argument_count(), 4);
  EXPECT_STREQ(fe_argument(1), "--rtti");
  EXPECT_STREQ(fe_argument(2), "-p");
  EXPECT_STREQ(fe_argument(3), "--no_rtti");
  EXPECT_STREQ(fe_argument(4), "x.c");
  // Arguments are numbered from 1, and an index past the last one gives null.
  EXPECT_EQ(fe_argument(5), nullptr);
}

TEST(FeOptionReading, DependencyDigits) {
  // The digit is not a plain bit mask: -M4 sets both the compile and the phony mode, -M0 sets
  // phony alone, and -M9 sets nothing.
  struct {
    const char* arg;
    int skip_system, and_compile, phony;
  } cases[] = {
      {"-M0", 0, 0, 1}, {"-M1", 1, 0, 0}, {"-M2", 0, 1, 0}, {"-M3", 1, 1, 0},
      {"-M4", 0, 1, 1}, {"-M5", 1, 1, 1}, {"-M9", 0, 0, 0},
  };
  for (const auto& c : cases) {
    reset_fe_argument_reading();
    add_fe_argument(c.arg);
    // The digit is taken off when the argument is added and survives only in the three dependency
    // switches.
    EXPECT_STREQ(fe_argument(1), "-M") << c.arg;
    EXPECT_EQ(dep_skip_system_headers, c.skip_system) << c.arg;
    EXPECT_EQ(dep_and_compile, c.and_compile) << c.arg;
    EXPECT_EQ(dep_phony_targets, c.phony) << c.arg;
  }
  // -M0 after -M2 adds phony targets to the compile-and-list mode; -M2
  // after -M0 clears them again.
  reset_fe_argument_reading();
  add_fe_argument("-M2");
  add_fe_argument("-M0");
  EXPECT_EQ(dep_and_compile, 1);
  EXPECT_EQ(dep_phony_targets, 1);
  add_fe_argument("-M2");
  EXPECT_EQ(dep_phony_targets, 0);
  // Only a three-character -M<digit> is shortened.
  reset_fe_argument_reading();
  add_fe_argument("-M25");
  EXPECT_STREQ(fe_argument(1), "-M25");
}

TEST(FeOptionReadingDeathTest, BadArgumentsEndTheRun) {
  EXPECT_EXIT(add_fe_argument(nullptr), testing::ExitedWithCode(1),
              "Empty runtime argument passed.");
  EXPECT_EXIT(add_fe_argument("x"), testing::ExitedWithCode(1),
              "Minimal argument length is greater equals two.");
}

std::vector<std::string> entered_assertions;
void record_assertion(const char* predicate, const char* answer) {
  entered_assertions.push_back(std::string(predicate) + "(" + answer + ")");
}

TEST(FeAssertOptions, AnswersInCommandLineOrder) {
  reset_fe_argument_reading();
  add_fe_argument("-Afoo(bar,baz)");
  add_fe_argument("-A_m1(x_2)");
  entered_assertions.clear();
  // The assertions are handed over one by one, so an option with two answers makes two calls. Each
  // answer arrives with a blank after it, which the expected texts include.
  ASSERT_TRUE(process_assert_options(record_assertion));
  EXPECT_EQ(entered_assertions,
            (std::vector<std::string>{"foo(bar )", "foo(baz )", "_m1(x_2 )"}));
  // Assertion options are kept apart from the ordinary arguments and do not count here.
  EXPECT_EQ(fe_argument_count(), 0);
}

TEST(FeAssertOptions, MalformedOptionsAreRefused) {
  // The predicate and the answers must be identifiers, at least one answer is needed, and the
  // closing parenthesis must end the text.
  for (const char* text : {"-Afoo", "-Afoo(1)", "-Afoo()", "-Afoo(a,)", "-A1x(a)",
                           "-Afoo(a)b", "-Afoo(a b)", "-A(a)"}) {
    reset_fe_argument_reading();
    add_fe_argument(text);
    entered_assertions.clear();
    EXPECT_FALSE(process_assert_options(record_assertion)) << text;
    EXPECT_EQ(pending_fe_cmd_error().number, 1620) << text;
    EXPECT_EQ(pending_fe_cmd_error().text, text);
    // Even "-Afoo(a,)", whose first answer is well formed, enters nothing, so the whole option is
    // checked before any call is made.
    EXPECT_TRUE(entered_assertions.empty()) << text;
  }
}

TEST(FeNumbers, Decimal) {
  // Starting at -1 shows that the parser really stores the 0.
  long v = -1;
  clear_fe_cmd_error();
  EXPECT_TRUE(parse_fe_number("0", &v));
  EXPECT_EQ(v, 0);
  // Empty text is accepted and counts as 0.
  EXPECT_TRUE(parse_fe_number("", &v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(parse_fe_number("2147483647", &v));
  EXPECT_EQ(v, 2147483647);
  // The limit is 2^31 - 1 even where long is wider. Signs, leading blanks, trailing letters and
  // hexadecimal are refused.
  for (const char* bad : {"2147483648", "99999999999", "-1", "12a", "0x10", " 1"}) {
    clear_fe_cmd_error();
    EXPECT_FALSE(parse_fe_number(bad, &v)) << bad;
    EXPECT_EQ(pending_fe_cmd_error().number, 576);
    EXPECT_EQ(pending_fe_cmd_error().text, bad);
  }
}

TEST(FeNumbers, Unsigned) {
  std::uint32_t v = 0;
  clear_fe_cmd_error();
  // Worked out, 0x20000000 is 2 * 16^7 = 536870912, and 0xA0 is 10 * 16 = 160.
  EXPECT_TRUE(parse_fe_unsigned("0x20000000", &v));
  EXPECT_EQ(v, 536870912u);
  EXPECT_TRUE(parse_fe_unsigned("0xA0", &v));
  EXPECT_EQ(v, 160u);
  EXPECT_TRUE(parse_fe_unsigned("0XffffFFFF", &v));
  EXPECT_EQ(v, 4294967295u);
  EXPECT_TRUE(parse_fe_unsigned("4294967295", &v));
  EXPECT_EQ(v, 4294967295u);
  // The first two values are 2^32, one past the largest allowed, and must be refused instead of
  // wrapping to 0.
  for (const char* bad : {"4294967296", "0x100000000", "0xg", "12ab", "-5"}) {
    clear_fe_cmd_error();
    EXPECT_FALSE(parse_fe_unsigned(bad, &v)) << bad;
    EXPECT_EQ(pending_fe_cmd_error().number, 576) << bad;
  }
}

}  // namespace
