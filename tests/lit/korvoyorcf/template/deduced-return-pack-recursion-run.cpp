// A variadic function template with a deduced return type calling itself
// on the rest of its pack: the inner instance is read while the outer one
// is, and expands the template's own tokens, not the outer instance's
// expansion (which names "r#0" for the pack and declared no pack to
// expand: "expected a type specifier", "identifier r#0 is undefined").
// Plain templates, members of a class and of a class template, a pack of
// one and of none at the end, two templates calling each other,
// "decltype(auto)" results. The values are g++'s.
// C++14
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++14 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
auto sum() { return 0; }
template <class T, class... R> auto sum(T t, R... r) { return t + sum(r...); }
template <class T> auto last(T t) { return t; }
template <class T, class U, class... R> auto last(T, U u, R... r) { return last(u, r...); }
auto evens() { return 1; }
auto odds() { return 0; }
template <class T, class... R> auto odds(T, R... r);
template <class T, class... R> auto evens(T, R... r) { return odds(r...); }
template <class T, class... R> auto odds(T, R... r) { return evens(r...); }
struct S {
  template <class T> static auto join(T t) { return (long long)t; }
  template <class T, class... R> static auto join(T t, R... r) { return (long long)t * 10 + join(r...); }
  int k;
  template <class T, class... R> decltype(auto) pick(int i, T, R... r) { return i == 0 ? (k) : pick(i - 1, r...); }
  decltype(auto) pick(int) { return (k); }
};
template <class T> struct Box {
  T base;
  auto total() const { return base; }
  template <class U, class... R> auto total(U u, R... r) const { return u + total(r...); }
};
int g[4];
template <class T> decltype(auto) at(T i) { return (g[i]); }
template <class T, class... R> decltype(auto) at(T i, R... r) { return (at(r...)); }
int main() {
  printf("%d %g %d\n", sum(1, 2, 3, 4), sum(1.5, 2, 'a'), sum(7));
  printf("%g %d\n", last(1, 'x', 2.5), last(9));
  printf("%lld\n", S::join(1, 2, 3, 4, 5));
  Box<int> b{1};
  printf("%d\n", b.total(2, 3, 4));
  printf("%d %d %d\n", evens(1, 2, 3), evens(1, 2), odds(1, 2, 3, 4, 5));
  S s{3};
  s.pick(2, 0, 0) = 8;
  printf("%d\n", s.k);
  at(0, 1, 2) = 5;
  printf("%d %d\n", g[2], at(2));
  return 0;
}
