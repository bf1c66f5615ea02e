// A class object where an integral constant is needed: only a constexpr
// conversion function to an integral or enumeration type gives one (g++
// -std=c++11 -fsyntax-only rejects the same lines). (Run-time uses: corpus
// cxx_class_constant_conversions.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct Runtime { operator int() const { return 3; } };
struct None {};
struct Floating { constexpr operator double() const { return 3; } };
struct Fine { constexpr operator int() const { return 2; } };
int a[Runtime()];
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 28: expression must have a constant value
int b[None()];
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2299: expression must have integral or unscoped enum type
int c[Floating()];
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2299: expression must have integral or unscoped enum type
int d[Fine()];
int f(int n) {
  switch (n) {
    case None(): return 1;
    // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 158: expression must be an integral constant expression
    case Fine(): return 2;
  }
  return sizeof d;
}
