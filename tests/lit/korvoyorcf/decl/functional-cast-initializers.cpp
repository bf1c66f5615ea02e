// A parenthesized list after a declarator name whose first element is a
// type's functional cast ("S a(S(1));", "B b(S(\"x\"), 0, 2);") is an
// initializer: the declarator read it as a parameter list ("expected a
// )") because the type name starts a parameter. A list that can be
// parameters still declares a function ("S v(S(x));", "S w(S());"), at
// block and namespace scope. A list whose first element is a type's empty
// functional cast is parameters only when every later element is one too
// ("B e(S(), x, 3);" with x a variable is an object: it declared a function
// and stopped at "expected a type specifier"; "B f(S(), int, int);" is a
// function). Parameters made by a pack expansion ("typename D<B>::type...")
// keep their declarations. The program runs as g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct S {
  int v;
  S(int x) : v(x) {}
  S(const char *s) : v(s[0]) {}
  S() : v(7) {}
};
struct B {
  int v;
  B(S s, int a, int b) : v(s.v * 100 + a * 10 + b) {}
  B(S s) : v(s.v) {}
};
namespace N {
typedef S str;
}
B outer(S(4), 1, 2);
B outer_fn(S x, int y);  // a function
int seed = 4;
B outer_seeded(S(), seed, 1);
S w(S());                // a function taking a function
S seven() { return S(); }
template <class T> struct decay_of { typedef T type; };
template <class Sig> struct Arity;
template <class F, class... A> struct Arity<F(A...)> { static const int n = sizeof...(A); };
template <class... T> struct Signature { typedef Arity<int(typename decay_of<T>::type...)> type; };
template <class... T> int count_args(typename decay_of<T>::type...) { return sizeof...(T); }
int main() {
  S a(S(1));
  B b(S("x"), 0, 2);
  B c(N::str(3), int(4), 5);
  B d((S(6)));
  int x = 8;
  S v(S(x));  // a function: parameter x of type S
  B e(S(), x, 3);
  B f(S(), int, int);  // a function
  B g(S(), S(5).v, seed + 1);
  printf("%d %d %d %d %d\n", a.v, b.v, c.v, d.v, outer.v);
  printf("%d %d %d %d\n", e.v, f(seven, 1, 2).v, g.v, outer_seeded.v);
  printf("%d %d\n", Signature<int, S, B>::type::n, count_args<int, S>(1, S(2)));
  printf("%d %d %d\n", v(S(9)).v, outer_fn(S(2), 3).v, w(seven).v);
  return 0;
}
S v(S x) { return S(x.v + 1); }
B outer_fn(S x, int y) { return B(x, y, y); }
S w(S (*f)()) { return S(f().v * 2); }
B f(S (*make)(), int a, int b) { return B(make(), a, b + 1); }
