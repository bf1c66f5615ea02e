// Library use: split, trim and join of strings with algorithms, a key=value
// parser into a map, repeated find and replace.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <vector>
#include <sstream>
#include <algorithm>
#include <map>
#include <cctype>
// Splits a delimited string, parses the pieces into a sorted key=value map, and joins the keys
// back together, then exercises further string edits. split keeps empty pieces and always appends
// the last one, so n delimiters give n + 1 pieces. The parsing loop relies on trim to clean both
// sides of each '='.
static std::vector<std::string> split(const std::string& s, char d) { std::vector<std::string> out; std::string cur; for (char c : s) { if (c == d) { out.push_back(cur); cur.clear(); } else cur += c; } out.push_back(cur); return out; }
// base() turns the reverse position into the forward one just past the last non-space. An
// all-blank string is emptied by the first erase, leaving the second nothing to do. The cast
// matters because isspace is undefined for negative char values.
static std::string trim(std::string s) { s.erase(s.begin(), std::find_if(s.begin(), s.end(), [](char c) { return !isspace((unsigned char)c); })); s.erase(std::find_if(s.rbegin(), s.rend(), [](char c) { return !isspace((unsigned char)c); }).base(), s.end()); return s; }
// The separator goes before every element except the first, so an empty range gives an empty
// string.
template<class It> std::string join(It b, It e, const std::string& sep) { std::string r; for (It i = b; i != e; ++i) { if (i != b) r += sep; r += *i; } return r; }
int main() {
  std::string csv = " name = alice ;age=30; city = paris ;; lang= c++ ";
  auto parts = split(csv, ';');
  std::map<std::string, std::string> kv;
  // The empty piece between ";;" has no '=' and is skipped. Only the first '=' splits, so a value
  // may contain more.
  for (auto& p : parts) { auto eq = p.find('='); if (eq == std::string::npos) continue; kv[trim(p.substr(0, eq))] = trim(p.substr(eq + 1)); }
  for (auto& x : kv) printf("[%s]=[%s]\n", x.first.c_str(), x.second.c_str());
  std::vector<std::string> keys; for (auto& x : kv) keys.push_back(x.first);
  printf("%s\n", join(keys.rbegin(), keys.rend(), ", ").c_str());
  std::string big; for (int i = 0; i < 1000; ++i) big += std::to_string(i % 10);
  // Stepping by the match length avoids recounting; hits at 7, 17, ... 997 give 100.
  size_t cnt = 0, pos = 0; while ((pos = big.find("789", pos)) != std::string::npos) { ++cnt; pos += 3; } printf("%u %u\n", (unsigned)cnt, (unsigned)big.capacity() >= 1000);
  // Searching resumes after the two inserted dashes: aXbXcX becomes a--b--c--.
  std::string r = "aXbXcX"; for (size_t p = r.find('X'); p != std::string::npos; p = r.find('X', p + 2)) r.replace(p, 1, "--"); printf("%s\n", r.c_str());
  // a is assigned afresh before being read after the move. "againhello" is cut to "againhe", then
  // padded to "againhe...".
  std::string a = "hello"; std::string b = std::move(a); a = "again"; a += b; a.resize(7); a.resize(10, '.'); printf("%s %s %u\n", a.c_str(), b.c_str(), (unsigned)a.length());
  std::string c(a.begin() + 2, a.begin() + 5); c.push_back('!'); c.pop_back(); printf("%s %c %c\n", c.c_str(), c.front(), c.back());
  printf("%d %d %d\n", a.compare(0, 5, "again") == 0, std::string("b") > std::string("abc"), std::string("") < "a");
  std::string sso = "short"; std::string heap(100, 'h'); std::swap(sso, heap); printf("%u %u\n", (unsigned)sso.size(), (unsigned)heap.size());
  std::ostringstream os; os << std::string(3, '=') << 'x' << std::string("yz").append(2, '.'); printf("%s\n", os.str().c_str());
  // The last argument takes one character of "ab", so 12-34 becomes 1a2-34.
  std::string ins = "1234"; ins.insert(ins.begin() + 2, '-'); ins.insert(1, "ab", 1); printf("%s %u\n", ins.c_str(), (unsigned)ins.find_first_not_of("0123456789"));
  const char* cs = "literal"; std::string fromc(cs, 3); std::string assign; assign.assign(cs + 3); printf("%s %s %d\n", fromc.c_str(), assign.c_str(), fromc + assign == cs);
  return 0;
}
