// Library use: list splice (whole, one, range), sort with comparators, merge,
// unique, remove_if, forward_list splice_after.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <list>
#include <forward_list>
#include <string>
// Moves nodes between two integer lists and prints them after the steps through show. Splicing
// relinks nodes instead of copying, so what one list gains the other loses, and later steps depend
// on the contents left by earlier ones. Separate lists then exercise comparator sorts, a
// forward_list and a 500-element sort.
static void show(const char* t, const std::list<int>& l) { printf("%s:", t); for (int x : l) printf(" %d", x); printf("\n"); }
struct ByMod { bool operator()(int a, int b) const { return a % 10 < b % 10; } };
int main() {
  std::list<int> a{5, 3, 9, 1}, b{8, 2, 7};
  auto it = a.begin(); ++it;
  // The whole of b lands before the 3, giving 5 8 2 7 3 9 1 and an empty b.
  a.splice(it, b); show("splice", a); printf("b %u\n", (unsigned)b.size());
  b.splice(b.begin(), a, a.begin()); show("one", b);
  // The range is half open: f stands on 7 and l on 1, so 7 3 9 move and a keeps 8 2 1.
  auto f = a.begin(); std::advance(f, 2); auto l = f; std::advance(l, 3);
  b.splice(b.end(), a, f, l); show("a", a); show("b", b);
  a.sort(); b.sort(std::greater<int>()); show("sa", a); show("sb", b);
  // merge needs both lists ascending, so the descending b is reversed first.
  b.reverse(); a.merge(b); show("merged", a);
  a.push_back(3); a.push_back(3); a.push_front(1); a.sort(); a.unique(); show("uniq", a);
  a.remove_if([](int x) { return x % 3 == 0; }); show("rm", a);
  // list sort is stable: 31 stays before 41, and 45 before 55.
  std::list<int> c{31, 12, 45, 22, 13, 41, 55}; c.sort(ByMod()); show("bymod", c);
  std::list<std::string> s{"pear", "apple", "fig"}; s.sort([](const std::string& x, const std::string& y) { return x.size() < y.size(); });
  for (auto& x : s) printf("%s ", x.c_str()); printf("\n");
  std::forward_list<int> fl{4, 1, 3}; fl.push_front(9); fl.sort(); fl.insert_after(fl.begin(), 2);
  std::forward_list<int> fl2{100, 200}; fl.splice_after(fl.before_begin(), fl2);
  for (int x : fl) printf("%d ", x); printf("\n");
  std::list<int> big; for (int i = 0; i < 500; ++i) big.push_back((i * 7919) % 1000); big.sort();
  int ok = 1, prev = -1; for (int x : big) { if (x < prev) ok = 0; prev = x; } printf("sorted %d %d\n", ok, big.back());
  return 0;
}
