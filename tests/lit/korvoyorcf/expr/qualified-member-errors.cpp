// A member selected by a qualified name: the qualifying class must be the
// object's class or a base of it, reached through an accessible base, and
// must have the member.
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen --display_error_number %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
struct A { int a; };
struct B { int v; void g(); private: int h; };
struct S : B { int w; };
struct P : private B {};
int f(S* p, S& r, P* q) {
  p->B::g();
  r.B::g();
  int ok = p->B::v + r.S::w;
  // CHECK: (15,{{[0-9]+}}): error 245: qualified name is not a member of class "S" or its base classes
  return p->A::a
  // CHECK: (18,{{[0-9]+}}): error 136: class "B" has no member "w"
  // CHECK: (18,{{[0-9]+}}): error 266-D: member "B::h" {{.*}} is inaccessible
       + p->B::w + r.B::h
  // CHECK: (21,{{[0-9]+}}): error 270-D: conversion to inaccessible base class "B" is not allowed
  // CHECK: (21,{{[0-9]+}}): error 277: name followed by "::" must be a class or namespace name
       + q->B::v + p->Q::v + ok;
}
// A namespace member is no class member (g++ rejects it too).
namespace Nq { int v; }
int namespace_member(S s) { return s.Nq::v; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 245: qualified name is not a member of class "S" or its base classes
// CHECK-NOT: error
