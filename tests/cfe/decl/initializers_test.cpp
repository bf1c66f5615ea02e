// Initializers of C declarations: the messages of wrong initializers by
// language mode, and the types that initializers complete.
#include <regex>
#include <string>
#include <vector>

#include "cfe/decl/initializer_walk.h"
#include "cfe/decl_fixture.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"

namespace {

// Parses C initializers and checks the message numbers in printed order, or the element counts
// left on array types. message_numbers extracts the numbers from the printed text, so an empty
// expected list means that no numbered message may appear. The last test does without the parser:
// it builds an initializer list by hand, passes it to process_aggregate_initializer and reads the
// result flags.
std::vector<int> message_numbers(const std::string& out) {
  std::vector<int> numbers;
  static const std::regex number(R"((?:error|warning|remark) (\d+)(?:-D)?:)");
  for (std::sregex_iterator i(out.begin(), out.end(), number), end; i != end; ++i)
    numbers.push_back(std::stoi((*i)[1]));
  return numbers;
}

class Initializers : public DeclFixture {};

TEST_F(Initializers, MessagesByMode) {
  struct row {
    const char* source;
    std::vector<int> c99;
    std::vector<int> gnu;
  };
  // The two modes differ only for the empty list, the string that is too long and the excess
  // elements. "abc" fits char s[3] without a message because C lets the terminating null be
  // dropped when there is no room for it.
  const row rows[] = {
      {"int e[] = {};", {29}, {}},
      {"char s[3] = \"abc\";", {}, {}},
      {"char s[2] = \"abc\";", {145}, {1983}},
      {"int x[1] = { 1, 2 };", {147}, {1176}},
      {"int y = { 1, 2 };", {147}, {1176}},
      {"int z = { { 1 } };", {1005}, {1005}},
      {"int v[2] = { [2] = 1 };", {176}, {176}},
      {"struct P { int a; } p = { .b = 1 };", {137}, {137}},
      {"int w[2] = { .a = 1 };", {1059}, {1059}},
      {"int q = { .a = 1 };", {2516}, {2516}},
      {"int i = 1; int i = 2;", {149}, {149}},
      {"struct I; struct I inc = { 1 };", {70}, {70}},
      {"int f(void) = 0;", {146}, {146}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    use_c(199901);
    EXPECT_EQ(message_numbers(parse(r.source)), r.c99);
    use_c(199901, true);
    EXPECT_EQ(message_numbers(parse(r.source)), r.gnu);
  }
}

TEST_F(Initializers, BoundsFromInitializers) {
  // In b the designator sets index 9 and the next values go to 10 and 11, hence 12 elements. s and
  // t count the terminating null. Each element of u takes three ints with its inner braces left
  // out, so seven values need three elements, the last partly filled.
  ASSERT_EQ(parse("int a[] = { 1, 2, 3 };\n"
                  "int b[] = { [9] = 1, 2, 3 };\n"
                  "char s[] = \"abc\";\n"
                  "char t[] = { \"ab\" };\n"
                  "struct { int n; int m[2]; } u[] = { 1, 2, 3, 4, 5, 6, 7 };\n"),
            "");
  struct row {
    const char* name;
    std::uint64_t count;
  };
  for (const row& r : {row{"a", 3}, row{"b", 12}, row{"s", 4}, row{"t", 3}, row{"u", 3}}) {
    SCOPED_TRACE(r.name);
    il_type* t = skip_typerefs(variable(r.name)->type);
    ASSERT_EQ(t->kind, tk_array);
    EXPECT_EQ(t->array.element_count, r.count);
  }
}

// A list longer than the parts it is scanned in keeps every element.
TEST_F(Initializers, LongListsAreWalkedWhole) {
  std::string source = "int big[] = { ";
  for (int i = 0; i < 2500; ++i) source += std::to_string(i) + ", ";
  // The designator jumps from index 2499 to 3000, so the bound is 3001 rather than the 2501 values
  // written.
  source += "[3000] = 1 };";
  ASSERT_EQ(parse(source), "");
  EXPECT_EQ(skip_typerefs(variable("big")->type)->array.element_count, 3001u);
}

// The conversion layer's tentative list initialization: in GNU C excess
// elements are no failure of their own, but they never clear an earlier
// one.
TEST_F(Initializers, TentativeExcessKeepsAnEarlierFailure) {
  for (bool earlier_error : {false, true}) {
    SCOPED_TRACE(earlier_error);
    use_c(199901, true);
    operand first, second;
    if (earlier_error)
      make_error_operand(&first);
    else
      make_int_constant_operand(&first, 1);
    make_int_constant_operand(&second, 2);
    // This is { first, second } by hand: the braced element holds its first value in nested, and
    // the values are chained through next.
    expr_list_element* list = alloc_list_element(elk_braced_list);
    list->nested = make_operand_element(&first);
    list->nested->next = make_operand_element(&second);
    initializer_result result;
    init_initializer_result(&result);
    result.input_flags |= iri_tentative;
    il_type* array = make_type(tk_array);
    array->array.element_type = get_integer_type(ik_int);
    // Room for one element makes the second value the excess one.
    array->array.element_count = 1;
    process_aggregate_initializer(&result, list, array, nullptr, false);
    EXPECT_EQ((result.output_flags & iro_failed) != 0, earlier_error);
    EXPECT_EQ(output(), "");
  }
}

}  // namespace
