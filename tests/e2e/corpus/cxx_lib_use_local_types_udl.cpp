// Library use: local classes as comparators, user-defined literals, scoped
// enums as map keys, for_each returning its function object.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <algorithm>
#include <string>
#include <map>
#include <functional>
#include <numeric>
// Runs small independent checks of user-defined literals, enum ordering and function objects,
// printing each result. The literal operators and cname are helpers at namespace scope, while the
// structs used by the algorithms are local to main. The vector v feeds both the summing functor
// and the later digit string.
std::string operator"" _rep(const char* s, size_t n) { return std::string(s, n) + std::string(s, n); }
unsigned long long operator"" _kb(unsigned long long v) { return v * 1024; }
long double operator"" _half(long double v) { return v / 2; }
enum class Color { red, green, blue };
static const char* cname(Color c) { switch (c) { case Color::red: return "red"; case Color::green: return "green"; default: return "blue"; } }
int main() {
  struct Item { std::string n; int w; };
  // The reversed comparison puts the heaviest item first: y, x, z.
  struct ByWeight { bool operator()(const Item& a, const Item& b) const { return a.w > b.w; } };
  std::vector<Item> items{{"x", 3}, {"y", 9}, {"z", 1}};
  std::sort(items.begin(), items.end(), ByWeight());
  for (auto& i : items) printf("%s", i.n.c_str()); printf("\n");
  printf("%s %llu %g\n", "ab"_rep.c_str(), 4_kb, (double)3.0_half);
  // Scoped enums compare by declaration order, so the map prints red=3 green=1 blue=1.
  std::map<Color, int> counts; Color seq[] = {Color::red, Color::blue, Color::red, Color::green, Color::red};
  for (Color c : seq) ++counts[c];
  for (auto& kv : counts) printf("%s=%d ", cname(kv.first), kv.second); printf("\n");
  enum Small : unsigned char { A = 1, B = 200 }; std::vector<Small> vs{B, A}; std::sort(vs.begin(), vs.end()); printf("%d %d\n", vs[0], vs[1]);
  struct Acc { int t = 0; void operator()(int x) { t += x; } };
  // for_each takes the functor by value, so the sum 10 is found only in the returned object.
  std::vector<int> v{1, 2, 3, 4}; Acc a = std::for_each(v.begin(), v.end(), Acc()); printf("%d\n", a.t);
  // The inner lambda copies n, because the parameter is gone once make_adder returns.
  auto make_adder = [](int n) { return [n](int x) { return x + n; }; };
  std::vector<std::function<int(int)>> fs; for (int i = 0; i < 3; ++i) fs.push_back(make_adder(i * 10));
  // Each result feeds the next adder: 1 + 0 + 10 + 20 gives 31.
  int r = 1; for (auto& f : fs) r = f(r); printf("%d\n", r);
  std::string acc = std::accumulate(v.begin(), v.end(), std::string(), [](std::string s, int x) { return s + char('0' + x); });
  printf("%s\n", acc.c_str());
  return 0;
}
