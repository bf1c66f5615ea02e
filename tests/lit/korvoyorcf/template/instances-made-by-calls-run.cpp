// A class template instance not yet made is made where a call needs it:
// as the result of a call ("make().v" with Box<Node> named while Node was
// incomplete; it was refused: "function returns incomplete class type"),
// and as an argument's class in argument-dependent lookup, whose bases are
// associated classes (f(d) called the global f(...), not n::f(void*)).
// The program prints what g++'s build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 7 1
extern "C" int printf(const char *, ...);
struct Node;
template <class T> struct Box {
  int v;
  T *p;
};
Box<Node> make();
int use() { return make().v; }
struct Node {
  int x;
};
Box<Node> make() {
  Box<Node> b;
  b.v = 7;
  b.p = 0;
  return b;
}
namespace n {
struct B {};
int f(void *) { return 1; }
}  // namespace n
int f(...) { return 2; }
template <class T> struct D : n::B {};
D<int> *made_late() { return 0; }
int main() {
  printf("%d %d\n", use(), f(made_late()));
  return 0;
}
