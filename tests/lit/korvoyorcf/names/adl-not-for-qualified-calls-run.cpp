// A call of a qualified name ("M::f(x)", "::f(x)") names that function
// alone: argument-dependent lookup adds nothing. Before, a qualified name
// of a single function searched the arguments' namespaces too: M::f(s, 1)
// called the better-matching N::f (wrong code), and ::g(s) of a global g
// beside N::g was reported ambiguous. Unqualified calls still find N's
// functions and friends; a parenthesized name "(f)(s)" finds no others.
// The program prints what g++'s build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 2 4 3 5 1 11 6
extern "C" int printf(const char *, ...);
namespace N {
struct S {};
int f(S, int) { return 1; }
int g(S) { return 11; }
template <class T> struct It {
  friend int peek(const It &) { return 5; }
};
int callN(It<int> a) { return peek(a); }
}  // namespace N
namespace M {
int f(N::S, long) { return 2; }
int h(N::S) { return 6; }
}  // namespace M
int g(N::S) { return 4; }
int k(N::S, long) { return 3; }
int peek(const N::It<int> &) { return 7; }
int main() {
  N::S s;
  printf("%d %d %d %d %d %d %d\n", M::f(s, 1), ::g(s), (k)(s, 1), N::callN(N::It<int>()), f(s, 1), N::g(s),
         M::h(s));
  return 0;
}
