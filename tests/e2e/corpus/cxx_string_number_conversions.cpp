// std::stoi and its family over the C library's strtol/strtod: the value,
// how many characters were used, other bases, and std::out_of_range /
// std::invalid_argument from ERANGE and from no conversion; std::to_string
// back.
// CXX_LIBRARY
// EXCEPTIONS
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

// Runs the string-to-number functions and prints either the value or the kind of exception it
// ended in. main feeds a table of text and base pairs through try_stoi, which catches out_of_range
// and invalid_argument itself so that one failing case does not stop the next. The wider integer
// and the floating conversions are then called directly, and to_string results are joined and
// parsed back.
static void try_stoi(const std::string& s, int base) {
  try {
    std::size_t used = 0;
    int v = std::stoi(s, &used, base);
    std::printf("stoi(\"%s\", %d) = %d, %u used\n", s.c_str(), base, v, (unsigned)used);
  } catch (const std::out_of_range&) {
    std::printf("stoi(\"%s\", %d): out of range\n", s.c_str(), base);
  } catch (const std::invalid_argument&) {
    std::printf("stoi(\"%s\", %d): invalid\n", s.c_str(), base);
  }
}

int main() {
  // "  -123xyz" gives -123 with 6 characters used, two of them blanks; base 0 takes the base from
  // the 0x prefix, so "0x1f" is 31 there too.
  const std::vector<std::pair<std::string, int>> cases = {
      {"  -123xyz", 10}, {"0x1f", 16}, {"0x1f", 0}, {"777", 8}, {"z", 36}, {"2147483647", 10},
      {"2147483648", 10}, {"-2147483649", 10}, {"99999999999", 10}, {"", 10}, {"abc", 10}, {"+", 10}};
  for (const auto& c : cases) try_stoi(c.first, c.second);
  std::printf("%ld %lu %lld %llu\n", std::stol("-77"), std::stoul("4294967295"), std::stoll("-9000000000"),
              std::stoull("18446744073709551615"));
  try {
    std::stoll("9223372036854775808");
  } catch (const std::out_of_range& e) {
    std::printf("stoll: out of range\n");
  }
  std::size_t used = 0;
  // Parsing stops at the blank before "rest": two leading blanks plus the six characters of 3.25e2
  // make 8 used, and d is 325.
  double d = std::stod("  3.25e2 rest", &used);
  std::printf("%.17g %u\n", d, (unsigned)used);
  std::printf("%.17g %.9g %.17g\n", std::stod("0.1"), (double)std::stof("0.1"), (double)std::stold("1e-5"));
  try {
    std::stod("1e400");
  } catch (const std::out_of_range&) {
    std::printf("stod: out of range\n");
  }
  try {
    std::stof("x1");
  } catch (const std::invalid_argument&) {
    std::printf("stof: invalid\n");
  }
  std::string total;
  for (int i : {-5, 0, 42}) total += std::to_string(i) + ",";
  std::printf("%s %d\n", total.c_str(), std::stoi(std::to_string(123456) + "7"));
  return 0;
}
