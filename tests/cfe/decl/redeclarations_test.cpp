// Redeclarations in C units: compatible and incompatible pairs of objects,
// functions, typedefs and tags, linkage conflicts and the messages each
// gets.
#include <regex>
#include <string>
#include <vector>

#include "cfe/decl_fixture.h"

namespace {

// The message numbers printed, in order.
std::vector<int> message_numbers(const std::string& out) {
  std::vector<int> numbers;
  // The group captures the digits alone, so "error 173:" and "error 173-D:" both give 173. Being
  // static, the pattern is compiled once, not on every call.
  static const std::regex number(R"((?:error|warning|remark) (\d+)(?:-D)?:)");
  for (std::sregex_iterator i(out.begin(), out.end(), number), end; i != end; ++i)
    numbers.push_back(std::stoi((*i)[1]));
  return numbers;
}

class Redeclarations : public DeclFixture {
 protected:
  // Compares the whole list, so a missing, extra or reordered message fails, and an empty list
  // demands that none is printed.
  void check(const char* source, std::vector<int> expected) {
    SCOPED_TRACE(source);
    std::string out = parse(source);
    EXPECT_EQ(message_numbers(out), expected) << out;
  }
};

TEST_F(Redeclarations, PairsInC99) {
  struct row {
    const char* source;
    std::vector<int> messages;
  };
  // Empty parentheses leave the parameters unspecified, so f() agrees with f(int). Tags have a
  // name space of their own, which lets struct S and int S coexist, while enumerators share theirs
  // with objects, so enumerator A clashes with int A.
  const row rows[] = {
      {"int x; int x;", {}},
      {"int x; extern int x;", {}},
      {"extern int x; int x;", {}},
      {"int x; char x;", {148}},
      {"int f(void); int f(void);", {}},
      {"int f(); int f(int);", {}},
      {"int f(int); int f(char);", {148}},
      {"int f(int); int f(int, ...);", {148}},
      {"int f(void); double f(void);", {148}},
      {"void v(void); int v;", {148}},
      {"typedef int T; typedef int T;", {302}},
      {"typedef int T; typedef char T;", {257}},
      {"typedef int T; int T;", {148}},
      {"struct S; struct S { int m; };", {}},
      {"struct S { int m; }; struct S { int m; };", {248}},
      {"union U { int a; }; struct U *p;", {469}},
      {"enum E { A }; enum E { B };", {1460}},
      {"enum E { A, B }; int A;", {148}},
      {"struct S { int m; int m; };", {102}},
      {"struct S { int m; }; int S;", {}},
      {"int g(int a, int a);", {101}},
  };
  for (const row& r : rows) {
    use_c(199901);
    check(r.source, r.messages);
  }
}

TEST_F(Redeclarations, LinkageConflictsAreErrorsOnlyInStrictMode) {
  const char* sources[] = {"static int x; int x;", "int x; static int x;", "extern int x; static int x;"};
  for (const char* source : sources) {
    // Each source is parsed twice: first it must give no message, then 173 once both severities
    // are errors and strict mode is on.
    use_c(199901);
    check(source, {});
    use_c(199901);
    strict_error_severity = ds_error;
    strict_discretionary_severity = ds_error;
    fe_settings.strict_mode = 1;
    check(source, {173});
    // The severities are not local to this test, so they go back to warnings before the next
    // source gets its non-strict check.
    strict_error_severity = ds_warning;
    strict_discretionary_severity = ds_warning;
  }
}

}  // namespace
