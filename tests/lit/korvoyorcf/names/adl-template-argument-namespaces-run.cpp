// Argument-dependent lookup looks in the namespaces of a class template
// instance's type arguments (also through a pointer to the instance, an
// argument that is itself an instance; not through a base that is an instance):
// o::f beats the global f(...), and o::g is found at all. Before, such
// calls took the global one or found no g ("identifier "g" is undefined").
// The program prints what g++'s build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 1 10 1 10 2 3
extern "C" int printf(const char *, ...);
namespace o {
struct Y {};
int f(void *) { return 1; }
template <class T> int g(T) { return 10; }
}  // namespace o
namespace n {
template <class T> struct X {};
template <class T> struct Pair {};
struct D : X<o::Y> {};
}  // namespace n
namespace p {
struct Z {};
int h(n::X<Z>) { return 3; }
}  // namespace p
int f(...) { return 2; }
int main() {
  n::X<o::Y> x;
  n::Pair<n::X<o::Y> > nested;
  n::D d;
  printf("%d %d %d %d %d %d\n", f(&x), g(x), f(&nested), g(nested), f(&d), h(n::X<p::Z>()));
  return 0;
}
