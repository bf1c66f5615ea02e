// Parameters without a register (a double or float when floating
// registers do not carry arguments, an int past the eighth) live in the
// caller's argument area, reached through the back chain.  The back-chain
// load is based on the stack pointer, which the body never writes unless
// it allocates on the stack: the load and the parameter's own load are
// then made once before a loop, not on every iteration.  With alloca or a
// variable-length array in the routine the stack pointer moves and the
// loads stay where they are.  The results are diffed with the reference
// build: float and double parameters, mixed ones past the registers, a
// variadic routine's doubles, address-taken parameters written in the loop
// and a loop that calls out.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O1" "-O2" "-O3" "-O2 -Xreg=2" "-O0"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xreg=2: same
// RAN-NEXT: -O0: same

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#define NOINLINE __attribute__((noinline))

// The double comes from the argument area once, before the counted loop.
// CHECK-LABEL: .scale:
// CHECK: lwz [[CHAIN:%r[0-9]+]],4(%sp)
// CHECK: lfd [[A:%f[0-9]+]],48([[CHAIN]])
// CHECK: ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT: 4(%sp)
// CHECK-NOT: 48(%r
// CHECK: fmadd {{%f[0-9]+}},[[A]],
// CHECK: bdnz 0, ..L.[[LOOP]]
NOINLINE double scale(double a, int n) {
  double s = 0;
  for (int i = 0; i < n; i++) s += a * i;
  return s;
}

// CHECK-LABEL: .step:
// CHECK: lfd [[B:%f[0-9]+]],48(%r
// CHECK: ..L.[[LOOP2:[0-9]+]]:
// CHECK-NOT: 4(%sp)
// CHECK: bdnz 0, ..L.[[LOOP2]]
NOINLINE double step(double a, int n) {
  double s = 0;
  for (int i = 0; i < n; i++) s = s * a + 1.0;
  return s;
}

// A ninth int parameter: the same back chain, the same single load.
// CHECK-LABEL: .ninth:
// CHECK: lwa {{%r[0-9]+}},116(%r
// CHECK: ..L.[[LOOP3:[0-9]+]]:
// CHECK-NOT: 4(%sp)
// CHECK: bdnz 0, ..L.[[LOOP3]]
NOINLINE long ninth(int n, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9) {
  long s = 0;
  for (int i = 0; i < n; i++) s = s * a9 + 1;
  return s + a2 + a3 + a4 + a5 + a6 + a7 + a8;
}

NOINLINE float floats(float a, float b, int n) {
  float s = 0;
  for (int i = 0; i < n; i++) s = s * a + b;
  return s;
}

NOINLINE double mixed(int i1, double d1, int i2, float f1, int i3, double d2, int i4, int i5, int i6, int i7,
                      int i8, int i9, double d3, int n) {
  double s = 0;
  for (int i = 0; i < n; i++) s += d1 * i1 + f1 * i2 + d2 * i3 + d3 * (i4 + i5 + i6 + i7 + i8 + i9) + i;
  return s;
}

NOINLINE double sum_va(int count, double bias, ...) {
  va_list ap;
  va_start(ap, bias);
  double s = 0;
  for (int i = 0; i < count; i++) s += va_arg(ap, double) + bias;
  va_end(ap);
  return s;
}

NOINLINE void bump(double *p) { *p += 0.5; }

// Written through its address inside the loop: every read sees the write.
NOINLINE double taken(double a, int n) {
  double s = 0;
  double *p = &a;
  for (int i = 0; i < n; i++) {
    s += a;
    *p += 1.0;
  }
  return s;
}

NOINLINE double taken_call(double a, int n) {
  double s = 0;
  for (int i = 0; i < n; i++) {
    s += a;
    bump(&a);
  }
  return s;
}

// The stack pointer moves in the loop: the argument area is found afresh.
NOINLINE double moving_stack(double a, int n) {
  double s = 0;
  for (int i = 1; i <= n; i++) {
    double v[i];
    for (int k = 0; k < i; k++) v[k] = a * k;
    s += v[i - 1];
  }
  return s;
}

NOINLINE double with_alloca(double a, int n) {
  double s = 0;
  for (int i = 1; i <= n; i++) {
    char *b = __builtin_alloca(16 * i);
    memset(b, i, 16 * i);
    s += a * b[i];
  }
  return s;
}

NOINLINE double seen_by(double x) { return x * 0.25; }

// A call in the loop: the parameter survives it.
NOINLINE double calls(double a, float f, int n) {
  double s = 0;
  for (int i = 0; i < n; i++) s += seen_by(a) + f;
  return s;
}

int main(void) {
  printf("scale %.3f %.3f\n", scale(1.5, 10), scale(-2.25, 0));
  printf("step %.6f\n", step(0.5, 20));
  printf("ninth %ld\n", ninth(7, 1, 2, 3, 4, 5, 6, 7, 3));
  printf("floats %.4f\n", (double)floats(0.75f, 2.5f, 12));
  printf("mixed %.3f\n", mixed(1, 2.5, 3, 0.5f, 5, -1.25, 7, 8, 9, 10, 11, 12, 0.125, 9));
  printf("va %.3f %.3f\n", sum_va(3, 0.5, 1.0, 2.0, 3.0), sum_va(0, 1.0));
  printf("taken %.3f %.3f\n", taken(1.0, 5), taken_call(2.0, 4));
  printf("stack %.3f %.3f\n", moving_stack(1.5, 6), with_alloca(0.5, 5));
  printf("calls %.3f\n", calls(4.0, 0.5f, 7));
  return 0;
}
