// Generic lambdas: the closure is named after its call operator template's
// parameters, each "auto" the next template parameter ("UlT_T0_E_",
// "UlOT_E_" for auto&&, "UlDpT_E_" for a pack), and each call operator
// made for a call is that template's instance: its arguments, "Da" for the
// result the body gives (else the written one) and the template's
// parameter types ("clIiEEDaS_"), also in a function template, a member
// function and an inline function, for a closure never called (its type
// information), for a pack given no element and for an exception
// specification with an operand over the parameters (no part of the
// names; after "mutable" too, where the parameters were not seen). Our object's symbols must
// be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -w -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -I%S/../../../e2e/include -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
#include <typeinfo>
int sink;
const char* name;
void one() { auto f = [](auto x) { sink += x; }; f(1); f(2.0); }
void two() { auto f = [](auto x, auto y) { sink += x + y; }; f(1, 'c'); }
void forwarding() { auto f = [](auto&& x) { sink += x; }; int i = 0; f(i); f(3); }
template <class T> void in_template(T t) { auto f = [](auto x, T y) { sink += x + y; }; f(1, t); }
void mixed() { auto f = [](int a, auto b, const auto& c) { sink += a + b + c; }; f(1, 2L, 3); }
void packs() {
  auto f = [](auto... xs) { return sizeof...(xs); };
  sink += f(1, 2) + f();
  auto g = [](int a, const auto&... rest) { return a + sizeof...(rest); };
  sink += g(1, 'x', 2.0);
}
void with_noexcept() {
  auto f = [](auto x, auto y) noexcept(noexcept(x + y)) { return x + y; };
  auto g = [](auto x) mutable noexcept(sizeof(x) > 2) -> int { return x; };
  // After "mutable" the parameters are seen too.
  auto h = [](int x) mutable noexcept(noexcept(x + 1)) -> decltype(x) { return x; };
  sink += f(1, 2) + g('c') + h(3);
}
void written_result() { auto f = [](auto x) -> int { return x; }; sink += f(1); }
void captures() { int k = 2; auto f = [k](auto* p) { sink += *p + k; }; f(&k); }
void never_called() { auto f = [](auto x, int) { return x; }; name = typeid(f).name(); }
void nested() { auto f = [](auto x) { auto g = [](auto y) { return y; }; return g(x); }; sink += f(1); }
struct S {
  int m;
  void run() { auto f = [this](auto v) { sink += m + v; }; f(1); }
};
inline int in_inline() { auto f = [](auto x) { return x * 2; }; return f(3); }
int main() {
  with_noexcept();
  one(); two(); forwarding(); in_template(1L); mixed(); packs(); written_result(); captures();
  never_called(); nested();
  S s{1};
  s.run();
  return sink + in_inline();
}
