// What <regex> calls in the compiled C++ library: std::regex_error, made
// from an error code with the code's message (its destructor is the key
// function: its table and type information are made here), and the
// function the headers throw it with.
// CXX_LIBRARY
#include <regex>

namespace {
const char *error_text(std::regex_constants::error_type code) {
  switch (static_cast<int>(code)) {
    case 0: return "Invalid collating element in regular expression";
    case 1: return "Invalid character class in regular expression";
    case 2: return "Invalid escape in regular expression";
    case 3: return "Invalid back reference in regular expression";
    case 4: return "Mismatched '[' and ']' in regular expression";
    case 5: return "Mismatched '(' and ')' in regular expression";
    case 6: return "Mismatched '{' and '}' in regular expression";
    case 7: return "Invalid range in '{}' in regular expression";
    case 8: return "Invalid character range in regular expression";
    case 9: return "Insufficient memory to compile regular expression";
    case 10: return "Invalid '?', '*', or '+' in regular expression";
    case 11: return "Complexity of regex match exceeded implementation limits";
    case 12: return "Insufficient memory to determine regex match";
    case 13: return "Unexpected null character in regular expression";
    case 14: return "Conflicting regex grammar options";
    default: return "regex error";
  }
}
}  // namespace

namespace std {
regex_error::regex_error(regex_constants::error_type code) : runtime_error(error_text(code)), _M_code(code) {}
regex_error::~regex_error() throw() {}
void __throw_regex_error(regex_constants::error_type code) { throw regex_error(code); }
}  // namespace std
