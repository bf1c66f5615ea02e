// From GNU C++ 4.3 on a real value converts to a complex type implicitly
// (initialization, constexpr static members, arguments, default arguments,
// returns, assignments, mixed arithmetic, the __complex__ spelling, the
// parts as lvalues); the output is compared with the GNU build of the same
// source, at -O0 and -O2. "__real__ S::c" of a constexpr member read the
// member from memory and the link failed for want of its definition; the
// part of a constant complex variable is a constant now, as the variable's
// value is.
// Before 4.3 (the default version, 4.1.1) the conversion is not a standard
// one and is refused; a complex value never converts to a real one
// implicitly (g++ refuses it too).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xgnuversion=430 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xgnuversion=430 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -DOLD %s 2>&1 | FileCheck %s --check-prefix=OLD --implicit-check-not=error
// RUN: not %korvoyorcf -Xc=cp --c++11 -Xgnuversion=430 --display_error_number --no_code_gen -DTO_REAL %s 2>&1 | FileCheck %s --check-prefix=TO-REAL --implicit-check-not=error
#if defined(OLD)
// OLD: ([[@LINE+1]],20): error 145: a value of type "double" cannot be used to initialize an entity of type "double __complex__"
_Complex double o = 3.0;
// OLD: ([[@LINE+1]],36): error 121: return value type does not match the function type
_Complex float of(float f) { return f; }
void take(_Complex double);
// OLD: ([[@LINE+1]],19): error 1628: argument of type "int" is incompatible with parameter (1 of take) of type "double __complex__"
void call() { take(1); }
#elif defined(TO_REAL)
_Complex double z = 1.0;
// TO-REAL: ([[@LINE+1]],11): error 145: a value of type "double __complex__" cannot be used to initialize an entity of type "double"
double d = z;
void take(double);
// TO-REAL: ([[@LINE+1]],16): error 1628: argument of type "double __complex__" is incompatible with parameter (1 of take) of type "double"
void f() { take(z); }
#else
#include <stdio.h>

_Complex double global = 3.0;
struct S {
  static constexpr _Complex float c = 1.0f;
  static constexpr _Complex double d = 2;
  static const _Complex double e;
  _Complex double m;
  S() : m(2.5) {}
  explicit S(double x) : m(x) {}
};
const _Complex double S::e = 4;
struct Agg { _Complex double c; int k; };

static void show(const char* what, _Complex double z) { printf("%s %g %g\n", what, __real__ z, __imag__ z); }
static void dflt(_Complex double z = 1.0) { show("default", z); }
static _Complex double ret(double x) { return x; }
static __complex__ float retf(float x) { return x * 2; }
template <class T> static _Complex double from(T x) { return x; }

int main(int argc, char**) {
  show("global", global);
  // The parts of constexpr members: constants, no definition needed.
  printf("members %g %g %g %g\n", __real__ S::c, __imag__ S::c, __real__ S::d, __real__ S::e);
  S s, t(-1.5);
  show("ctor", s.m);
  show("ctor arg", t.m);
  _Complex double a = 1.5, b{2.5}, arr[2] = {1.0, 2.0};
  Agg g = {3.0, 1};
  show("init", a + b);
  show("array", arr[1]);
  show("aggregate", g.c);
  dflt();
  dflt(3);
  dflt(2.5f);
  show("return", ret(7.0));
  show("return float", retf(1.25f));
  show("template", from(9));
  a = 4.0;
  a += 2;
  a -= 1.0f;
  a *= 3;
  a /= 2.0;
  show("assign", a);
  __complex__ double m = 1.0 + a * 2.0 - 1 / a;
  show("mixed", m);
  show("conditional", argc ? a : 8.0);
  printf("equal %d %d\n", a == 7.5, 7.5 != a);
  __complex__ float q = 3;
  __real__ q = 5.0f;
  __imag__ q = argc;
  show("parts", q);
  _Complex long double l = 2.0L;
  show("long double", l);
  _Complex double* p = new _Complex double(5.0);
  show("new", *p);
  delete p;
  return 0;
}
// CHECK: global 3 0
// CHECK-NEXT: members 1 0 2 4
// CHECK-NEXT: ctor 2.5 0
// CHECK-NEXT: ctor arg -1.5 0
// CHECK-NEXT: init 4 0
// CHECK-NEXT: array 2 0
// CHECK-NEXT: aggregate 3 0
// CHECK-NEXT: default 1 0
// CHECK-NEXT: default 3 0
// CHECK-NEXT: default 2.5 0
// CHECK-NEXT: return 7 0
// CHECK-NEXT: return float 2.5 0
// CHECK-NEXT: template 9 0
// CHECK-NEXT: assign 7.5 0
// CHECK: parts 5 1
#endif
