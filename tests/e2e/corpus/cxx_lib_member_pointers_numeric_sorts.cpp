// Pointers to member functions and data through templates (a deduced
// "M C::value_type::*" among them, which was rejected), std::mem_fn over
// data and function members, an anonymous namespace, local classes and
// lambdas in a function template, accumulate/inner_product/partial_sum/iota
// over user types, sort/stable_sort/nth_element/partial_sort with lambdas
// capturing by reference, std::array of std::array; the cross g++'s C++
// library headers.
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// CXX_LIBRARY
// EXCEPTIONS
#include <stdio.h>
#include <functional>
#include <vector>
#include <string>
#include <algorithm>
#include <numeric>
#include <array>
#include <map>
// Calls and reads class members through pointers that function templates deduce, then runs the
// numeric and sorting algorithms over ints, strings and small user types. main drives everything
// in order and prints each result, so later figures depend on earlier steps: deposits made through
// mem_fn show up in the balances that are copied out and differenced further down. The sorting
// part starts several times from one unsorted vector, so the orderings can be compared.
struct Acct {
  std::string owner; int bal; mutable int reads = 0;
  Acct(std::string o, int b) : owner(std::move(o)), bal(b) {}
  int balance() const { ++reads; return bal; }
  void deposit(int x) { bal += x; }
  int add(int a, int b) { return bal + a * b; }
};
// The object and the member pointer must agree on T, and the trailing arguments must agree with
// the pointer's parameter list on A. A const member function does not match this form and takes
// the overload below.
template <class T, class R, class... A> R call_mf(T& obj, R (T::*pm)(A...), A... a) { return (obj.*pm)(a...); }
template <class T, class R, class... A> R call_mf(const T& obj, R (T::*pm)(A...) const, A... a) { return (obj.*pm)(a...); }
// Returns a reference into obj, so the caller can assign through it; the result is valid only as
// long as obj is.
template <class T, class M> M& field(T& obj, M T::*pd) { return obj.*pd; }
// C comes from the container alone; once its value_type is known, M is deduced from the pointer.
// The members are copied out, and an empty container gives an empty vector.
template <class C, class M> std::vector<M> pluck(const C& c, M C::value_type::*pd) {
  std::vector<M> r; for (auto& e : c) r.push_back(e.*pd); return r;
}
namespace {
  int hidden_counter = 0;
  struct Hidden { int v; Hidden(int x) : v(x) { ++hidden_counter; } };
  int twice(int x) { return 2 * x; }
}
// Sorts its own copy in descending order, replaces each element by the running total, then appends
// the first one again: {3,1,4,1,5} sorts to 5 4 3 1 1 and returns 5 9 12 13 14 5.
template <class T> std::vector<T> process(std::vector<T> v) {
  struct Cmp { bool operator()(const T& a, const T& b) const { return b < a; } };
  std::sort(v.begin(), v.end(), Cmp());
  T bias = T();
  // bias stays on the left because + on strings depends on order: c, b, a becomes c, cb, cba.
  auto add = [&bias](T& x) { bias = bias + x; x = bias; };
  std::for_each(v.begin(), v.end(), add);
  struct Local { static T first(const std::vector<T>& w) { return w.empty() ? T() : w.front(); } };
  // first returns by value, so the appended element does not refer into storage that push_back may
  // reallocate.
  v.push_back(Local::first(v));
  return v;
}
struct Money { long c; Money(long x = 0) : c(x) {} };
Money operator+(Money a, Money b) { return Money(a.c + b.c); }
// Rescales by 100 with integer division, which drops any remainder: 150 * 250 / 100 is 375.
Money operator*(Money a, Money b) { return Money(a.c * b.c / 100); }
bool operator<(Money a, Money b) { return a.c < b.c; }
struct Counter { int n; Counter& operator++() { ++n; return *this; } operator int() const { return n; } };
int main() {
  Acct a("ann", 100);
  printf("%d %d ", call_mf(a, &Acct::add, 3, 4), call_mf(static_cast<const Acct&>(a), &Acct::balance));
  call_mf(a, &Acct::deposit, 5);
  field(a, &Acct::bal) += 1; printf("%d %s\n", a.bal, field(a, &Acct::owner).c_str());
  std::vector<Acct> accts = {{"bo", 3}, {"cy", 30}, {"di", 7}};
  auto mf = std::mem_fn(&Acct::balance);
  auto md = std::mem_fn(&Acct::owner);
  auto dep = std::mem_fn(&Acct::deposit);
  for (auto& x : accts) dep(x, 2);
  // The same wrapper takes a pointer as well as a reference; this balance goes from 3 to 5 in the
  // loop and to 105 here.
  dep(&accts[0], 100);
  // Each call to balance also bumps the mutable reads, which is why accts[1].reads prints as 1.
  std::vector<int> bals(3); std::transform(accts.begin(), accts.end(), bals.begin(), mf);
  printf("%d %d %d %s %d\n", bals[0], bals[1], bals[2], md(accts[2]).c_str(), accts[1].reads);
  auto names = pluck(accts, &Acct::owner); auto bb = pluck(accts, &Acct::bal);
  printf("%s%s %d\n", names[0].c_str(), names[2].c_str(), bb[1]);
  int (Acct::*pmf)(int, int) = &Acct::add; std::function<int(Acct&, int, int)> fn = pmf;
  printf("%d\n", fn(accts[1], 2, 2));
  Hidden h(twice(21)); printf("%d %d\n", h.v, hidden_counter);
  auto pv = process(std::vector<int>{3, 1, 4, 1, 5}); for (int x : pv) printf("%d ", x);
  auto ps = process(std::vector<std::string>{"b", "a", "c"}); for (auto& x : ps) printf("%s ", x.c_str());
  printf("\n");
  std::vector<Money> ms = {Money(150), Money(250), Money(1000)};
  Money tot = std::accumulate(ms.begin(), ms.end(), Money());
  // The initial Money(1) counts towards the result: 1 + 225 + 625 + 10000 = 10851.
  Money ip = std::inner_product(ms.begin(), ms.end(), ms.begin(), Money(1), [](Money x, Money y) { return x + y; },
                                [](Money x, Money y) { return x * y; });
  std::vector<Money> ps2(3); std::partial_sum(ms.begin(), ms.end(), ps2.begin());
  // The first output is a plain copy, the rest are differences: 105 32 9 gives 105 -73 -23.
  std::vector<long> diffs(3); std::adjacent_difference(bals.begin(), bals.end(), diffs.begin());
  std::vector<Counter> cs(4); std::iota(cs.begin(), cs.end(), Counter{10});
  std::vector<double> dv(5); std::iota(dv.begin(), dv.end(), 0.5);
  printf("%ld %ld %ld %ld %ld %d %d %g\n", tot.c, ip.c, ps2[1].c, ps2[2].c, diffs[2], (int)cs[0], (int)cs[3],
         std::accumulate(dv.begin(), dv.end(), 0.0));
  // sorts with lambdas capturing by reference
  std::vector<int> v; for (int i = 0; i < 40; ++i) v.push_back((i * 37 + 11) % 41);
  int cmps = 0; std::map<int, int> weight; for (int x : v) weight[x] = (x * 7) % 5;
  // Breaking ties by value makes this a total order over the distinct values, so the sort and
  // nth_element results do not depend on the library's algorithm. Each lookup finds an existing
  // key, so weight does not grow.
  auto byw = [&cmps, &weight](int x, int y) { ++cmps; return weight[x] != weight[y] ? weight[x] < weight[y] : x < y; };
  std::vector<int> s1 = v; std::sort(s1.begin(), s1.end(), byw);
  // With no tie-break, equal weights keep their order from v: 40,20,0,25 here against 0,5,10,20 in
  // s1.
  std::vector<int> s2 = v; std::stable_sort(s2.begin(), s2.end(), [&](int x, int y) { return weight[x] < weight[y]; });
  std::vector<int> s3 = v; std::nth_element(s3.begin(), s3.begin() + 20, s3.end(), byw);
  std::vector<int> s4 = v; std::partial_sort(s4.begin(), s4.begin() + 6, s4.end(), [&weight](int x, int y) { return x % 10 < y % 10 || (x % 10 == y % 10 && x < y); });
  for (int i = 0; i < 10; ++i) printf("%d,", s1[i]); printf(" ");
  for (int i = 0; i < 10; ++i) printf("%d,", s2[i]); printf(" %d ", s3[20]);
  for (int i = 0; i < 6; ++i) printf("%d,", s4[i]); printf(" %d\n", cmps > 0);
  std::vector<std::pair<std::string, int> > pr = {{"x", 3}, {"y", 1}, {"z", 3}, {"w", 2}, {"v", 1}};
  std::string log; std::stable_sort(pr.begin(), pr.end(), [&log](const std::pair<std::string, int>& p, const std::pair<std::string, int>& q) { return p.second < q.second; });
  for (auto& p : pr) printf("%s", p.first.c_str()); printf("\n");
  // array of array
  std::array<std::array<int, 4>, 3> g{};
  for (int i = 0; i < 3; ++i) for (int j = 0; j < 4; ++j) g[i][j] = i * 4 + j;
  // g2 is a separate copy, so g keeps its values; the rows become 8..11, four times -1, and 0..3,
  // which sum to 40.
  std::array<std::array<int, 4>, 3> g2 = g; g2[1].fill(-1); std::swap(g2[0], g2[2]);
  int tr = 0; for (auto& row : g2) tr += std::accumulate(row.begin(), row.end(), 0);
  printf("%d %d %d %d %d %u\n", tr, g2[0][3], g2.back().front(), (int)(g < g2), (int)(g == g), (unsigned)sizeof(g));
  std::array<std::array<std::string, 2>, 2> sg = {{{{"a", "b"}}, {{"c", "d"}}}};
  printf("%s%s\n", sg[1][0].c_str(), std::get<0>(std::get<1>(sg))[0] == 'c' ? "y" : "n");
  return 0;
}
