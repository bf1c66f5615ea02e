// A function's name bound to a reference to const pointer-to-function (or
// to an rvalue reference to one) converts to the pointer and binds to a
// temporary holding it, also in overload resolution (std::bind's _Bind
// constructors take "const _Functor&" and "_Functor&&"; the rvalue
// reference binds better). Before: "no instance of constructor matches"
// and "argument of type int (int, int) is incompatible". A reference to
// the function type itself still binds the function. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
int sub(int a, int b) { return a - b; }
typedef int (*FP)(int, int);
struct Both {
  FP f;
  int how;
  template <class... X> explicit Both(const FP& g, X&&...) : f(g), how(1) {}
  template <class... X> explicit Both(FP&& g, X&&...) : f(g), how(2) {}
};
struct ConstOnly {
  FP f;
  ConstOnly(const FP& g) : f(g) {}
};
int call_const(const FP& g) { return g(9, 4); }
int call_rvalue(FP&& g) { return g(1, 4); }
int call_function(int (&g)(int, int)) { return g(2, 2); }
int main() {
  Both b(sub, 1, 2);
  FP p = sub;
  Both c(p);
  ConstOnly d(sub);
  printf("%d %d %d %d %d %d %d %d\n", b.how, b.f(8, 1), c.how, d.f(3, 7), call_const(sub), call_rvalue(sub),
         call_function(sub), call_const(p));
  return 0;
}
