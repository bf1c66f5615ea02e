// A member of an inline namespace defined with the enclosing namespace's
// name ("int N::f(int) {...}" for N::M::f, a variable, a class, a function
// template, a member of an inline namespace in an inline namespace): it is
// the inline namespace's member, defined there. Before, each was error 136
// (namespace "N" has no member "f"). The values are g++'s (whose own
// instances of N::t are not found at the link: the template is defined
// here but not used).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include -DUSE_TEMPLATE -s %t/t.s %s
// RUN: FileCheck --check-prefix=SYM %s < %t/t.s
// SYM-DAG: _ZN1N1M1fEi:
// SYM-DAG: _ZN1N1M1xE:
// SYM-DAG: _ZN1N1M1tIiEET_S2_:
// SYM-DAG: _ZN1N1M4Deep1gEv:
#include <stdio.h>
namespace N {
inline namespace M {
int f(int);
extern int x;
struct S;
template <class T> T t(T);
inline namespace Deep {
int g();
}
}  // namespace M
int own(int);
}  // namespace N
int N::f(int a) { return a + 1; }
int N::x = 5;
struct N::S {
  int v;
};
template <class T> T N::t(T a) { return a * 2; }
int N::g() { return 40; }
int N::own(int a) { return a - 1; }
#ifdef USE_TEMPLATE
int use_template() { return N::t(3); }
#endif
int main() {
  N::S s = {N::x};
  printf("%d %d %d %d %d\n", N::f(1), N::M::f(2), s.v, N::M::Deep::g(), N::own(9));
  return 0;
}
