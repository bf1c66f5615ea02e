// A generic lambda without captures converts to a pointer to function
// through a conversion function template, the pointer being to an
// instance of the static invoker template "_FUN": both are named as those
// templates' instances ("cvPF" <result> <parameters> "EIiEEv",
// "4_FUNIiE" <result> <parameters>), the result a written one or, deduced,
// the call operator's instance called on a null closure with the
// parameters forwarded ("DTcldtdeLKPK" <closure> "0EonclI" ... "E" ...
// "EE"): several "auto" parameters, mixed with plain ones, references,
// forwarding references, const values, packs (empty too), classes,
// void results, written results (the decltype form again when they hold
// "auto": "-> auto&", "-> decltype(auto)", whose closure is read as any
// other), nested closures, member and inline functions and function
// templates. Our object's symbols must be the
// reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
struct P { int v; };
int sink;
template <class T> int in_template(T t) {
  auto a = [](auto x, T y) { return x + y; };
  int (*pa)(int, T) = a;
  return pa(1, t);
}
struct S {
  int run() { auto f = [](auto v) { return v + 1; }; int (*p)(int) = f; return p(1); }
};
inline int in_inline() { auto f = [](auto x) { return x * 2; }; int (*p)(int) = f; return p(3); }
int main() {
  auto one = [](auto x) { return x + 1; };
  int (*p1)(int) = one;
  double (*p2)(double) = one;
  auto plain = [](int x) { return x * 2; };
  int (*p3)(int) = plain;
  auto written = [](auto x, auto y) -> int { return x + y; };
  int (*p4)(int, char) = written;
  auto mixed = [](int n, auto&& y) { return n + y; };
  int (*p5)(int, int&&) = mixed;
  auto cref = [](const auto& x, P p) { return x + p.v; };
  int (*p6)(const int&, P) = cref;
  auto pack = [](auto... xs) { return sizeof...(xs); };
  unsigned (*p7)(int, int) = pack;
  unsigned (*p8)() = pack;
  auto ptr = [](auto* p) { return *p; };
  int (*p9)(int*) = ptr;
  auto cval = [](const auto x) { return x; };
  int (*p10)(int) = cval;
  auto rest = [](int a, const auto&... r) { return a + sizeof...(r); };
  unsigned (*p11)(int, const char&, const double&) = rest;
  auto none = [](auto x) { sink += x; };
  void (*p12)(int) = none;
  auto cls = [](P p, auto q) { return P{p.v + q}; };
  P (*p13)(P, int) = cls;
  auto outer = [](auto) { return [](auto y) { return y; }; };
  auto inner = outer(1);
  int (*p14)(int) = inner;
  auto ref = [](auto& r) -> int& { return r; };
  int& (*p15)(int&) = ref;
  auto deduced = [](auto x) -> auto { return x; };
  int (*p16)(int) = deduced;
  auto deduced_ref = [](auto x) -> auto& { sink += x; return sink; };
  int& (*p17)(int) = deduced_ref;
  auto decl_auto = [](auto x) -> decltype(auto) { return x; };
  int (*p18)(int) = decl_auto;
  auto written_ptr = [](auto, auto) -> const int* { return &sink; };
  const int* (*p19)(int, const int*) = written_ptr;
  int i = 0;
  p12(1);
  return p1(1) + (int)p2(2.0) + p3(3) + p4(1, 'c') + p5(1, 2) + p6(i, P{1}) + p7(1, 2) + p8() + p9(&i) + p10(1) +
         p11(1, 'c', 2.0) + p13(P{1}, 2).v + p14(1) + p15(i) + p16(1) + p17(2) + p18(3) +
         *p19(1, &i) + in_template(2) + S().run() + in_inline();
}
