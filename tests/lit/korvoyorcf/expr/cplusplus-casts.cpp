// C++ casts between scalar types: old-style casts try the static_cast,
// const_cast and reinterpret_cast conversions; T(x) is the same cast, T()
// and T{} the zero of T, T{x} refuses narrowing. g++ -fsyntax-only -m32
// agrees on which lines are errors (it only warns for the narrowing of a
// non-constant, which list-initialization makes an error here).
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=error
typedef int T;
typedef int* P;
enum class E { a, b };
enum U { u0, u1 };
int x; long l; double d; int* p; const char* s; void* w; const int* cp; char c;
void ok() {
  l = (long)x;
  (void)x;
  x = (T)w;
  p = (int*)w;
  char* m = (char*)s;
  p = (int*)cp;
  x = (int)E::a;
  E e = (E)1, e2 = E();
  U u = (U)E::b;
  x = T(d) + int(c) + long(x) + unsigned(d) + T() + int();
  p = P() + (m - m);
  (void)e; (void)e2; (void)u;
  x = int{x} + T{} + int{'a'};
  c = char{65};
  d = double{1.5f};
  w = P{0};
}
void bad() {
  float f1 = (float)p;
  // CHECK: ([[@LINE-1]],13): error 172: invalid type conversion
  p = (int*)d;
  // CHECK: ([[@LINE-1]],6): error 172: invalid type conversion
  x = int(1, 2);
  // CHECK: ([[@LINE-1]],13): error 2377: expected only one operand expression for this cast
  x = int{1, 2};
  // CHECK: ([[@LINE-1]],13): error 147: too many initializer values
  x = int{d};
  // CHECK: ([[@LINE-1]],10): error 2520-D: invalid narrowing conversion from "double" to "int"
  c = char{300};
  // CHECK: ([[@LINE-1]],11): error 2521-D: invalid narrowing conversion from "int" to "char": constant value
  c = char{x};
  // CHECK: ([[@LINE-1]],11): error 2520-D: invalid narrowing conversion from "int" to "char"
}
// CHECK-NOT: is not available yet
