// Forms a parser must tell apart: functional casts as statements,
// casts of unary operators, nested template argument lists, the vexing
// parse, immediately called lambdas, functions returning function
// pointers, and default member initializers of library types (a vector
// initialized by a braced list in a defaulted constructor was empty).
// CXX_LIBRARY
#include <cstdio>
#include <string>
#include <vector>
#include <map>
#include <utility>
#include <tuple>
#include <new>

// Puts look-alike syntax side by side and prints values that depend on how each form was parsed.
// The types and functions ahead of main supply the pieces: chained calls, dependent member
// templates, returned function pointers and default member initializers. main combines them and
// prints the results group by group.
struct Acc {
  int v;
  explicit Acc(int x) : v(x) {}
  Acc& add(int k) { v += k; return *this; }
  int get() const { return v; }
};
struct Pair { int a, b; };
template <class T> struct Holder {
  T t;
  template <int N> T get() const { return t + N; }
  template <class U> struct Conv { static U of(const T& x) { return U(x); } };
};
template <class H> int use(const H& h) { return h.template get<3>() + H::template Conv<int>::of(h.t); }
// Conv has no member Conv2, so for Holder<int> substituting the return type fails and this
// overload drops out. The call with 0 then takes the long version, although int would match
// better.
template <class T> typename T::template Conv<long>::template Conv2<int>* nothing(int) { return nullptr; }
template <class T> void* nothing(long) { return nullptr; }

int twice(int x) { return 2 * x; }
int thrice(int x) { return 3 * x; }
int (*pick(bool t))(int) { return t ? &twice : &thrice; }
typedef int (*Fn)(int);
Fn table[] = {twice, thrice, [](int x) { return x * x; }};

struct Vexing { int n; Vexing() : n(1) {} explicit Vexing(int k) : n(k) {} };

struct Defaults {
  int a = 7;
  int arr[3] = {1, 2, 3};
  std::string s{"def"};
  std::vector<int> v{4, 5};
  Pair p{8, 9};
  Defaults() = default;
  // a and s replace their default initializers, while arr, v and p still use theirs. The
  // parentheses make s "xxx"; braces would choose the constructor taking a list of characters.
  explicit Defaults(int x) : a{x}, s(3, 'x') {}
};

int main() {
  int x = 5, y = 3;
  std::string s = "text";
  int a = std::string(s).size() + Acc(x).add(y).add(1).get();
  // Declares x2, because a statement that can be read as a declaration is one; the (void) on the
  // next statement keeps Acc(x) from declaring a new x.
  int(x2) = 4;
  (void)Acc(x);
  int b = int(x) + y;
  std::vector<std::vector<std::pair<int, int>>> vv(2, std::vector<std::pair<int, int>>(2, std::make_pair(1, 2)));
  std::map<int, std::vector<std::string>> m{{1, {"a", "b"}}, {2, {}}};
  // Groups as (x < y) > false: 5 < 3 is false, and false > false gives 0.
  bool cmp = x < y > false;
  int neg = (int)-x + (int)+y + (int)*&y + (int)(x);
  unsigned sz = sizeof(Pair) * 2 + sizeof x * 3;
  std::printf("%d %d %d %u %u %d %d %u\n", a, x2, b, (unsigned)vv[1][1].second, (unsigned)m[1].size(), (int)cmp, neg, sz);
  int* arr = new int[4]();
  int* one = new int{42};
  Pair* pp = new Pair{1, 2};
  alignas(Pair) unsigned char buf[sizeof(Pair)];
  Pair* placed = new (buf) Pair{5, 6};
  std::printf("%d %d %d %d\n", arr[3], *one, pp->b, placed->a);
  // placed is not deleted because its object lives in buf, not on the heap.
  delete[] arr; delete one; delete pp;
  int r = [] { return 7; }() + [&](int k) { return k + x; }(1);
  if ([&] { return x > y; }()) r += 100;
  std::printf("%d %d %d %d\n", r, pick(true)(5), pick(false)(5), table[2](6));
  Holder<int> h{10};
  std::printf("%d %p %p\n", use(h), nothing<Holder<int>>(0), (void*)nullptr);
  Vexing v1(Vexing());  // declares a function
  Vexing v2{Vexing()};
  // A parameter declaration cannot take this form, so v3 is an object, with n = 4.
  Vexing v3((Vexing(4)));
  std::printf("%d %d %d\n", v2.n, v3.n, (int)sizeof(v1(nullptr)));
  Defaults d1, d2(9);
  std::printf("%d %d %s %u %d | %d %s %d\n", d1.a, d1.arr[2], d1.s.c_str(), (unsigned)d1.v.size(), d1.p.b, d2.a, d2.s.c_str(), d2.arr[0]);
  decltype(x + 1.0) dv = 2.5;
  auto&& ref = x;
  ref = 11;
  const auto& cref = std::make_pair(std::string("k"), 1);
  auto t = std::make_tuple(1, 'c', 2.5);
  std::printf("%.1f %d %s %c %.1f\n", dv, x, cref.first.c_str(), std::get<1>(t), std::get<2>(t));
  int i = 0;
  int seq[5];
  for (int& e : seq) e = i++ * i;
  int total = 0;
  for (auto e : seq) total += e;
  std::printf("%d %d\n", total, seq[4]);
  return 0;
}
Vexing v1(Vexing (*)()) { return Vexing(2); }
