// Library use: std::string searches, substr, insert, replace, to_string and
// the sto* conversions, out_of_range and invalid_argument.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdexcept>
#include <stdio.h>
#include <string>
#include <algorithm>
// Runs searches, edits and number conversions on one pangram and prints the results. s stays
// unchanged through the searches and case conversion because edits work on copies, until the final
// swap exchanges it with e. Two try blocks show the exceptions for a bad index and for text
// without digits.
int main() {
  std::string s = "The quick brown fox jumps over the lazy dog";
  // Prints 16 41 2 39; the last is the space before "dog", as the set covers that whole word.
  printf("%u %u %u %u\n", (unsigned)s.find("fox"), (unsigned)s.rfind('o'), (unsigned)s.find_first_of("aeiou"), (unsigned)s.find_last_not_of("dog"));
  std::string t = s.substr(4, 5) + "|" + s.substr(s.size() - 3);
  // The three inserted stars move "quick" to offset 3, where replace then finds it.
  t.insert(0, 3, '*'); t.append("!!"); t.replace(3, 5, "QUICK");
  printf("%s\n", t.c_str());
  std::string n = std::to_string(-12345) + "," + std::to_string(3000000000u) + "," + std::to_string(1.5) + "," + std::to_string(-7LL * 1000000000000LL);
  printf("%s\n", n.c_str());
  // Leading spaces are skipped and parsing stops at the first unusable character, so "  42abc"
  // gives 42; base 16 accepts the 0x prefix.
  printf("%d %ld %lu %g %lld\n", std::stoi("  42abc"), std::stol("-0x1f", 0, 16), std::stoul("777", 0, 8), std::stod("2.5e3"), std::stoll("-9000000000"));
  size_t pos; int v = std::stoi("123xyz", &pos); printf("%d %u\n", v, (unsigned)pos);
  std::string u = s; std::transform(u.begin(), u.end(), u.begin(), ::toupper);
  printf("%s %d %d\n", u.c_str(), s.compare(u) > 0, s.compare(4, 5, "quick"));
  std::string r(s.rbegin(), s.rend()); printf("%s\n", r.c_str());
  std::string e; for (int i = 0; i < 100; ++i) e += char('a' + i % 26);
  // Keeps characters 0-9 and 90-99, leaving abcdefghijmnopqrstuv, 20 long.
  e.erase(10, 80); printf("%s %u\n", e.c_str(), (unsigned)e.size());
  try { s.at(1000); } catch (std::out_of_range& x) { printf("oor\n"); }
  try { std::stoi("zz"); } catch (std::invalid_argument& x) { printf("inv\n"); }
  std::string a("abc"), b("abd"); printf("%d %d %d\n", a < b, a == "abc", (a + b).size() == 6);
  s.swap(e); printf("%u %u\n", (unsigned)s.size(), (unsigned)e.size());
  return 0;
}
