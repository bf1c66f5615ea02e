// A parenthesized list after a declarator name whose first element is a
// type's functional cast of another type's functional cast ("V v(S(B(5)));",
// "V w(S(A<int>(5)));", the library's "std::vector<T, SA> v(SA(Arena<T>(5)));")
// is an initializer: the look-ahead took "S(B(5))" for a parameter "S (B)(5)"
// without looking into "(5)", and the declaration stopped at "expected a
// type specifier". Lists that are parameters still declare functions
// ("V f(S(B));", "V g(S(B(int)));", "V v6(S(B((n))));"). The program runs as g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> struct A {
  int v;
  A(int x) : v(x * 2) {}
};
struct B {
  int v;
  B(int x) : v(x + 1) {}
  B(int x, int y) : v(x * y) {}
};
struct S {
  int v;
  S(B b) : v(b.v * 10) {}
  S(A<int> a) : v(a.v * 100) {}
};
struct V {
  int v;
  V(S s) : v(s.v) {}
  V(S s, int k) : v(s.v + k) {}
};
int g(int x) { return x * 3; }
V outer(S(B(5)));
V outer_template(S(A<int>(4)));
V f(S(B));        // a function: its parameter a function taking B
V h(S(B(int)));   // the same, with a named type list
V k(S(B(int, int)), int);
int main() {
  int n = 2;
  V v1(S(B(5)));
  V v2(S(A<int>(5)));
  V v3(S(B(g(1))));
  V v4(S(B(n + 1)));
  V v5(S(B(n, 7)), 4);
  V v6(S(B((n))));  // a function too: "B (n)" is a parameter
  printf("%d %d %d %d %d %d %d\n", outer.v, outer_template.v, v1.v, v2.v, v3.v, v4.v, v5.v);
  printf("%d %d %d %d\n", (int)sizeof(&f), (int)sizeof(&h), (int)sizeof(&k), (int)sizeof(&v6));
  return 0;
}
