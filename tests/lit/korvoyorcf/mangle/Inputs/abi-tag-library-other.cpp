// CXX_LIBRARY
#include "abi-tag-library.h"
#include <locale>
std::string greet(int n) { return "hello " + std::to_string(n); }
std::list<int> countdown(int n) {
  std::list<int> l;
  // Runs from n down to 1, so 3 gives 3, 2, 1, while zero or a negative n gives an empty list.
  for (int i = n; i > 0; --i) l.push_back(i);
  return l;
}
std::vector<std::string> words() { return {"alpha", "beta", "gamma"}; }
// The result points into the caller's vector, so it dangles once that vector reallocates or is
// destroyed.
std::string* find_word(std::vector<std::string>& w, const char* text) {
  for (std::string& s : w)
    if (s == text) return &s;
  return nullptr;
}
std::string banner = "banner";
std::string names[2] = {"first", "second"};
Point origin = {1, 2};
Point shifted(Point p, int by) { return Point{p.x + by, p.y + by}; }
Point make_point(int x, int y) { return Point{x, y}; }
int tagged_sum(int a, int b) { return a + b; }
std::string Box::label() const { return "box at " + std::to_string(corner.x); }
std::list<std::string> Box::history;
template <class T> std::string describe(T v) { return "value " + std::to_string(v); }
// The header only declares this template, so units including it link to this int instance.
template std::string describe<int>(int);
Id next_id() {
  static int n = 0;
  // Incremented before use, so the first Id holds 1.
  return Id{++n};
}
#ifdef NAMES_ONLY
// Named in g++'s own library: std::locale::name() is tagged there.
std::string locale_name(const std::locale& l) { return l.name(); }
#endif
