// Library calls rewritten before the IR builder: fabs and fabsf become the
// floating absolute value, strlen of a literal its length, and, under
// fastmath, sqrt and sqrtf the square root and (fusedmadd 2) products
// added or subtracted the fused forms.  The instructions are checked in the
// assembly; the program runs under qemu against the reference build (the
// test library has no fabs or sqrt, so a call left in place fails to link).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>
#include <string.h>
double fabs(double);
float fabsf(float);
double sqrt(double);
float sqrtf(float);

// CHECK-LABEL: .d_abs:
// CHECK-NOT: {{^[[:space:]]+bl[[:space:]]}}
// CHECK: fabs
double d_abs(double x) { return fabs(x); }
// CHECK-LABEL: .f_abs:
// CHECK-NOT: {{^[[:space:]]+bl[[:space:]]}}
// CHECK: fabs
float f_abs(float x) { return fabsf(x * 2); }
// CHECK-LABEL: .d_nabs:
// CHECK: fnabs
double d_nabs(double x) { return -fabs(x); }
// A literal (also through its element 0, up to an embedded NUL) folds; any
// other string is measured by the routine.
// CHECK-LABEL: .lengths:
// CHECK-NOT: bl .strlen
// CHECK: bl .strlen
// CHECK-NOT: bl .strlen
// CHECK-LABEL: .size .lengths
int lengths(const char *p) { return strlen("abcd") * 100 + strlen(&"ab\0cd"[0]) * 10 + strlen(p) + strlen(""); }

// The complement of an and (an or) is one instruction, nand (nor).
// CHECK-LABEL: .not_and:
// CHECK: nand
int not_and(int a, int b) { return ~(a & b); }
unsigned not_or(unsigned a, unsigned b) { return ~(a | b); }

#pragma control fastmath=1
#pragma control fusedmadd=2
// CHECK-LABEL: .d_sqrt:
// CHECK: fsqrt %f
double d_sqrt(double x) { return sqrt(x); }
// CHECK-LABEL: .f_sqrt:
// CHECK: fsqrts
float f_sqrt(float x) { return sqrtf(x); }
// CHECK-LABEL: .madd:
// CHECK: fmadd
double madd(double a, double b, double c) { return a * b + c; }
// CHECK-LABEL: .madd2:
// CHECK: fmadd
double madd2(double a, double b, double c) { return c + a * b; }
// CHECK-LABEL: .nmsub:
// CHECK: fnmsub
double nmsub(double a, double b, double c) { return c - a * b; }
// CHECK-LABEL: .msubs:
// CHECK: fmsubs
float msubs(float a, float b, float c) { return a * b - c; }
// CHECK-LABEL: .nmadd:
// CHECK: fnmadd
double nmadd(double a, double b, double c) { return -(a * b + c); }

int main(void) {
  printf("%g %g %g %g %g\n", d_abs(-2.5), d_abs(3.0), (double)f_abs(-1.5f), d_nabs(4.0), d_nabs(-4.0));
  printf("%d %d %u\n", lengths("xyz"), not_and(0x0ff0, 0x00ff), not_or(0x0ff0, 0x00ff));
  printf("%g %g\n", d_sqrt(16.0), (double)f_sqrt(2.25f));
  printf("%g %g %g %g %g\n", madd(1.5, 2, 0.25), madd2(1.5, 2, 0.25), nmsub(1.5, 2, 0.25), (double)msubs(1.5f, 2, 0.25f),
         nmadd(1.5, 2, 0.25));
  return 0;
}
