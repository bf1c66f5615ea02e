// "#pragma STDC FP_CONTRACT OFF" keeps every multiply and add of a routine
// under it two roundings (-O2 fuses them otherwise, also with
// -Xfusedmadd=2 -Xfastmath): a routine is under the pragma when it is OFF
// where the body starts or turns OFF anywhere in it; a block's pragma ends
// with the block, and ON fuses again.  A caller that inlines a routine
// under the pragma is compiled under it.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xfusedmadd=2 -Xfastmath -s %t2.s %s
// RUN: FileCheck %s < %t2.s

double by_default(double a, double b, double c) { return a * b + c; }

double in_block(double a, double b, double c) {
#pragma STDC FP_CONTRACT OFF
  return a * b + c;
}

double after_block(double a, double b, double c) { return a * b - c; }

double later_in_body(double a, double b, double c, double d) {
  double r = a * b + c;
  {
#pragma STDC FP_CONTRACT OFF
    r += d;
  }
  return r;
}

static inline double product_off(double a, double b) {
#pragma STDC FP_CONTRACT OFF
  return a * b;
}
double inlines_off(double a, double b, double c) { return product_off(a, b) + c; }
static inline double product(double a, double b) { return a * b; }
double inlines_default(double a, double b, double c) { return product(a, b) + c; }

#pragma STDC FP_CONTRACT OFF
double file_off(double a, double b, double c) { return c - a * b; }
float file_off_float(float a, float b, float c) { return a * b + c; }

#pragma STDC FP_CONTRACT ON
double on_again(double a, double b, double c) { return a * b + c; }

// CHECK-LABEL: .by_default:
// CHECK: fmadd
// CHECK-LABEL: .in_block:
// CHECK-NOT: fmadd
// CHECK: fmul
// CHECK-NOT: fmadd
// CHECK: fadd
// CHECK-LABEL: .after_block:
// CHECK: fmsub
// CHECK-LABEL: .later_in_body:
// CHECK-NOT: fmadd
// CHECK: fmul
// CHECK-NOT: fmadd
// CHECK-LABEL: .inlines_off:
// CHECK-NOT: fmadd
// CHECK: fmul
// CHECK-NOT: fmadd
// CHECK: fadd
// CHECK-LABEL: .inlines_default:
// CHECK: fmadd
// CHECK-LABEL: .file_off:
// CHECK-NOT: fnmsub
// CHECK: fmul
// CHECK-NOT: fnmsub
// CHECK: fsub
// CHECK-LABEL: .file_off_float:
// CHECK-NOT: fmadds
// CHECK: fmuls
// CHECK-NOT: fmadds
// CHECK: fadds
// CHECK-LABEL: .on_again:
// CHECK: fmadd
