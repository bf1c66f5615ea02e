// decltype of an unparenthesized name of an rvalue reference (a variable,
// a parameter, a member through "." and "->") is that rvalue reference
// type: "static_cast<decltype(t)>(t)" forwards an rvalue as an rvalue and
// picks the "&&" overload. It was taken for an lvalue reference (decltype
// of the lvalue the name denotes), so the copy overload ran and
// "decltype(r) q = 2" was refused. A parenthesized name stays an lvalue
// reference. The output is g++'s, at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
#include <stdio.h>
static const char* take(int&) { return "lvalue"; }
static const char* take(int&&) { return "rvalue"; }
template <class T> const char* forward_name(T&& t) { return take(static_cast<decltype(t)>(t)); }
struct Holder { int&& m; };
template <class A, class B> struct same { static const bool v = false; };
template <class A> struct same<A, A> { static const bool v = true; };
int main() {
  int i = 1;
  // CHECK: lvalue rvalue
  printf("%s %s\n", forward_name(i), forward_name(2));
  int&& r = 3;
  // CHECK-NEXT: rvalue lvalue
  printf("%s %s\n", take(static_cast<decltype(r)>(r)), take(static_cast<decltype((r))>(r)));
  Holder h = {static_cast<int&&>(i)};
  Holder* ph = &h;
  decltype(h.m) q = 4;
  // CHECK-NEXT: rvalue rvalue 4
  printf("%s %s %d\n", take(static_cast<decltype(h.m)>(h.m)), take(static_cast<decltype(ph->m)>(ph->m)), q);
  // CHECK-NEXT: 1 1 1
  printf("%d %d %d\n", same<decltype(r), int&&>::v, same<decltype((r)), int&>::v, same<decltype(h.m), int&&>::v);
  return 0;
}
