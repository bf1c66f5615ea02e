// Argument-dependent lookup looks in the namespace of an instance's template
// template argument, and in the class of one that is a member template:
// n::f is found at all, the friend h of n::C through W<n::C::M>, and
// n::g(void*) beats the global g(...) for a P<n::Z>. Before, f and h were
// undefined and g(p) called the global g.
// The program prints what g++'s build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 1 4 2
extern "C" int printf(const char *, ...);
template <template <class> class TT> struct W {};
namespace n {
template <class> struct Z {};
int f(W<Z>) { return 1; }
struct C {
  template <class> struct M {};
  friend int h(W<M>) { return 4; }
};
int g(void *) { return 2; }
}  // namespace n
int g(...) { return 3; }
template <template <class> class TT> struct P {
  operator void *() { return 0; }
};
int main() {
  W<n::Z> w;
  W<n::C::M> m;
  P<n::Z> p;
  printf("%d %d %d\n", f(w), h(m), g(p));
  return 0;
}
