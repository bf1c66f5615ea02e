// operator-> is applied until a pointer results; a class whose chain comes
// back to a class already met is a loop (1031), not a hang.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=error
struct P { int v; };
struct A { P *operator->(); };
struct B { A operator->(); };
struct C { B operator->(); };
struct L2;
struct L1 { L2 operator->(); };
struct L2 { L1 operator->(); };
int t(C c, L1 l) {
  int ok = c->v;
  return ok + l->v;
  // CHECK: ([[@LINE-1]],15): error 1031: loop in sequence of "operator->" functions starting at class "L1"
}
// CHECK-NOT: is not available yet
