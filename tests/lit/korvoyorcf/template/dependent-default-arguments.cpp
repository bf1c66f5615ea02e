// Default arguments of function templates over the templates' own
// parameters ("C one = C('1')", as <bitset>'s constructor template has
// them): kept with the template and read by each instance whose call uses
// them, with the instance's arguments. Free templates, member templates of
// class template instances (the default read with the class complete) and
// a template-id with a comma in the default; a default no call uses is
// never read (g++ reads it only for a call that needs it). The program
// runs as g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+gnu_ext+bool+wchar_t --c++11 -Xgnuversion=470 -w" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// A default used by a call is read for its arguments, with their messages.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s
// BAD: (40,38): error: name followed by "::" must be a class or namespace name
// BAD: (60,41): error: name followed by "::" must be a class or namespace name
// BAD-NOT: error
#include <stdio.h>
template <class T> struct box {
  static const int npos = sizeof(T) * 10;
};
template <class A, class B> struct pair2 {
  static int sum(A a, B b) { return int(a) + int(b); }
};
template <unsigned N> struct bits {
  int x;
  template <class C>
  bits(const C *s, int n = box<C>::npos, C zero = C('0'), C one = C('1')) {
    x = int(N) * 1000 + n * 10 + (one - zero);
    (void)s;
  }
  template <class C> int twice(C c = C(21)) const { return int(c) * 2; }
  // Names a member declared after it.
  template <class C> int later(C c = C(late)) const { return int(c) + 1; }
  static const int late = 40;
};
template <class C> int f(C a, C b = C(2)) { return int(a + b); }
template <class C, int K> int g(C a, int b = pair2<C, int>::sum(C(K), 1)) { return int(a) * 100 + b; }
template <class C> int h(C a, int b = C::no_such_member) { return int(a) + b; }
struct S {
  int v;
  S(int x) : v(x) {}
};
template <class T> int k(T a, S s = S(sizeof(T))) { return int(a) + s.v; }
int main() {
  bits<3> b("x");
  bits<2> w(L"y", 4, L'a', L'c');
  printf("%d %d %d %d %d\n", b.x, w.x, b.twice<int>(), b.twice(5L), b.later<char>());
  printf("%d %d %d %d\n", f(1), f(1.5, 2.0), f('a'), f<short>(7));
  printf("%d %d\n", g<char, 3>('\1'), g<long, 9>(2, 5));
  printf("%d %d %d\n", h(1, 2), k(1), k(2.0));
#ifdef BAD
  return h(1);
#endif
  return 0;
}
#ifdef BAD
template <class C> struct X {
  template <class D> X(D d, C c = D(1) + C::nothing) {}
};
X<int> x(2.0);
#endif
