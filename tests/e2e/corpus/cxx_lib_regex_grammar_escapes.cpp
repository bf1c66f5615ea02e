// std::regex with escapes of ordinary characters in each grammar: the
// POSIX ones (basic, extended, grep, egrep) refuse them with error_escape
// in ISO C++ mode, as the reference builds, ECMAScript and awk take their
// own escapes.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <regex>
#include <string>
int main() {
  struct { const char *pat; std::regex::flag_type g; const char *name; } cases[] = {
      {"a\\q", std::regex::extended, "extended"}, {"x\\%y", std::regex::extended, "extended"},
      {"\\d+", std::regex::extended, "extended"}, {"a\\.b", std::regex::extended, "extended"},
      {"\\(ab\\)\\1", std::regex::basic, "basic"}, {"a\\qb", std::regex::basic, "basic"},
      {"a\\{2\\}", std::regex::basic, "basic"}, {"\\d+\\.\\w", std::regex::ECMAScript, "ECMAScript"},
      {"a\\qb", std::regex::ECMAScript, "ECMAScript"}, {"\\q", std::regex::grep, "grep"},
      {"\\/x", std::regex::awk, "awk"}, {"a\\$", std::regex::egrep, "egrep"}};
  for (const auto &c : cases) {
    try {
      std::regex r(c.pat, c.g);
      printf("%-10s %-12s ok %d\n", c.name, c.pat, (int)std::regex_search(std::string("aq x%y 12 a.b abab aab aa 3.z /x a$ q"), r));
    } catch (const std::regex_error &e) {
      printf("%-10s %-12s regex_error %d\n", c.name, c.pat, (int)(e.code() == std::regex_constants::error_escape));
    }
  }
  return 0;
}
