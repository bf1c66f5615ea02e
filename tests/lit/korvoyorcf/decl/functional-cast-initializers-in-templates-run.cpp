// In a template and its instances, a parenthesized list after a declarator
// name whose first element has a type's empty functional cast form ("Q
// q(L(), seed);") is parameters only when every later element is one too,
// as outside templates: with a variable, an expression or a pack of values
// after it, it initializes an object (in a member function of a class
// template too); "Q f(L(), T);" still declares a function. Before, the
// first element alone decided in templates, and the instance stopped at
// "expected a type specifier". The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// A list of parameters alone declares a function there, which g++ refuses
// to use as an object too.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DERRORS %s 2>&1 | FileCheck %s --implicit-check-not='): error'
#include <stdio.h>
struct L {
  bool operator()(int a, int b) const { return a < b; }
};
struct Q {
  Q(L, int n) : n(n) {}
  Q(L, int n, int m) : n(n * 10 + m) {}
  int size() const { return n; }
  int n;
};
L mk();
template <class T> int make(T seed) {
  Q q(L(), seed);
  return q.size();
}
template <class T> int make_two(T seed) {
  Q q(L(), seed, T(2));
  Q f(L(), T);  // a function
  Q g(L(), int(seed) + 1);
  return q.size() + f(mk, 0).size() + g.size();
}
template <class... A> int make_pack(A... a) {
  Q q(L(), a...);
  return q.size();
}
template <class T> struct Box {
  Q q;
  Box(T v) : q(L(), v) {}
  int get() const {
    Q local(L(), q.n + 1);
    return local.size();
  }
};
Q f(L (*p)(), int n) { return Q(p(), n + 50); }
L mk() { return L(); }
#ifdef ERRORS
template <class T> int declared(T) {
  Q q(L(), int);
  Q r(L(), T(), int);
  // CHECK: ([[@LINE+2]],9): error 154: expression must have class type
  // CHECK: ([[@LINE+1]],20): error 154: expression must have class type
  return q.size() + r.size();
}
int use_declared = declared(1);
#endif
int main() {
  Box<int> b(4);
  printf("%d %d %d %d %d\n", make(5), make_two(3), make_pack(6), make_pack(1, 2), b.get());
  return 0;
}
