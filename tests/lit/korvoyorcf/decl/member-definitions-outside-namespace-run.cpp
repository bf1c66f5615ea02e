// A member function defined outside its class's namespace ("int
// N::M::Y::f(W w, S s) const") sees the namespace's names in its parameter
// list, as its body does: classes and typedefs of the enclosing namespaces,
// for constructors, member templates (whose parameters stay visible) and
// members of class templates. The parameters were read with the class
// alone reopened: "expected a type specifier", then 148 or 245. The values
// are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// A name no enclosing scope declares stays an error.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DERRORS %s 2>&1 | FileCheck %s
#include <stdio.h>
namespace N {
struct W { int w; };
typedef short S;
const int base = 100;
namespace M {
struct E { int e; };
struct Y {
  int k;
  Y(W w, E e);
  int f(W w, S s) const;
  template <class T> T g(T t, W w);
  E h(E e = E());
  void unknown(int, W);
};
}  // namespace M
template <class T> struct X {
  T v;
  W add(W w, S s);
};
}  // namespace N
N::M::Y::Y(W w, E e) : k(w.w + e.e) {}
int N::M::Y::f(W w, S s) const { W copy = w; return copy.w * 10 + s + k + base; }
template <class T> T N::M::Y::g(T t, W w) { return T(t + w.w + k); }
N::M::E N::M::Y::h(E e) { E r = { e.e + k }; return r; }
template <class T> N::W N::X<T>::add(W w, S s) { W r = { int(v) + w.w + s }; return r; }
#ifdef ERRORS
// CHECK: ([[@LINE+2]],27): error 80: expected a type specifier
// CHECK: ([[@LINE+1]],5): error 148: declaration is incompatible with "void N::M::Y::unknown(int, N::W)"
void N::M::Y::unknown(int, V) {}
#endif
int main() {
  N::W w = { 3 };
  N::M::E e = { 4 };
  N::M::Y y(w, e);
  N::X<long> x = { 20 };
  printf("%d %g %d %d\n", y.f(w, 5), y.g(1.5, w), y.h().e, x.add(w, 2).w);
  return 0;
}
