// With the SSA optimiser, float, double, 64-bit and vector literals are
// loaded off one base register from the routine's read-only block
// "<routine>$rodata" (equal constants share a slot), written in the text
// section before the routine's label, or with -Xrodataintext=0 in
// ".rodata" before the routine's text. -Xopt_disable=154 (and an SSA level below 4)
// keep a literal word of its own per constant. The programs run as the
// reference build does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck --input-file=%t/o2.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xrodataintext=0 -s %t/rd.s %s
// RUN: FileCheck --check-prefixes=CHECK,RODATA --input-file=%t/rd.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=154 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF --input-file=%t/off.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xpostopt=3 -s %t/low.s %s
// RUN: FileCheck --check-prefix=OFF --input-file=%t/low.s %s
//
// The object: the loads' high and low parts relocate against the local
// block symbol, which lies in the text section (or in .rodata).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.o %s
// RUN: powerpc64-linux-gnu-readelf -r -s -W %t/o2.o | FileCheck --check-prefix=OBJ %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xrodataintext=0 -s %t/rd.o %s
// RUN: powerpc64-linux-gnu-readelf -s -S -W %t/rd.o | FileCheck --check-prefix=OBJRD %s
//
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for f in "-O2" "-O3" "-O2 -Xrodataintext=0" "-O3 -Xrodataintext=0" "-O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp" "-O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp -Xrodataintext=0"; do \
// RUN:   KORVO_E2E_CFLAGS="$f" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && diff %t/ref %t/ours || exit 1; done
//
// The vector constants of a vectorised loop come from the pool too.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp -s %t/vec.s %s
// RUN: FileCheck --check-prefix=VEC --input-file=%t/vec.s %s
#include <stdio.h>

float fs(float x) { return x * 1.5f + 2.25f; }
// CHECK-LABEL: # rodata for fs
// RODATA-NEXT:   .section ".rodata","aw"
// CHECK-NEXT:    .align 2
// CHECK-NEXT:  fs$rodata:
// CHECK-NEXT:    .long 0x3fc00000, 0x40100000
// CHECK-NEXT:    .size fs$rodata, 8
// CHECK:         .align 3
// RODATA:        .text
// CHECK:       .fs:
// CHECK:         addis %r[[H:[0-9]+]],0,fs$rodata@ha
// CHECK:         addi %r[[B:[0-9]+]],%r[[H]],fs$rodata@l
// CHECK-DAG:     lfs %f{{[0-9]+}},0(%r[[B]])
// CHECK-DAG:     lfs %f{{[0-9]+}},4(%r[[B]])
// CHECK:         .size .fs,.-.fs

// The same constant twice takes one slot.
double fd(double x) { return x * 3.141592653589793 - 0.1 + x * 3.141592653589793; }
// CHECK-LABEL: # rodata for fd
// CHECK:       fd$rodata:
// CHECK-NEXT:    .long 0x400921fb, 0x54442d18, 0x3fb99999, 0x9999999a
// CHECK-NEXT:    .size fd$rodata, 16
// CHECK-NOT:     .long
// CHECK:       .fd:
// CHECK-NOT:     Lfi
// CHECK:         .size .fd,.-.fd

long long fl(long long x) { return x + 0x123456789LL; }
// CHECK-LABEL: # rodata for fl
// CHECK:       fl$rodata:
// CHECK-NEXT:    .long 0x00000001, 0x23456789
// CHECK:       .fl:
// CHECK:         addi %r[[LB:[0-9]+]],%r{{[0-9]+}},fl$rodata@l
// CHECK:         ld %r{{[0-9]+}},0(%r[[LB]])

// 32-bit values extended are built in registers: no block.
long long fm(long long x) { return (x ^ 0x80000000LL) + 5; }
// CHECK-NOT:   fm$rodata
// CHECK:       .fm:
// CHECK:         rldicl

float a[64], b[64];
int ia[64];
void fv(void) {
  for (int i = 0; i < 64; ++i) b[i] = a[i] * 2.5f + 0.75f;
}
void iv(void) {
  for (int i = 0; i < 64; ++i) ia[i] = (ia[i] & 0x12345) + 100000;
}

int main(void) {
  volatile long long m = 7;
  for (int i = 0; i < 64; ++i) {
    a[i] = i * 0.5f;
    ia[i] = i * 7919;
  }
  fv();
  iv();
  double s = 0;
  long t = 0;
  for (int i = 0; i < 64; ++i) {
    s += b[i];
    t += ia[i];
  }
  printf("%g %g %lld %lld\n", fs(2.0f), fd(2.0), fl(5), fm(m));
  printf("%g %ld %g %d\n", s, t, b[63], ia[5]);
  return 0;
}
// The splat of 0.5f of main's first loop, no splat immediate, is a
// quadword of the pool.
// VEC-LABEL: # rodata for main
// VEC:       main$rodata:
// VEC-NEXT:    .long 0x3f000000, 0x3f000000, 0x3f000000, 0x3f000000,
// VEC:       .main:
// VEC:         addi %r[[VB:[0-9]+]],%r{{[0-9]+}},main$rodata@l
// VEC:         lvx %v{{[0-9]+}},0,%r[[VB]]
// OFF-NOT:     $rodata
// OFF:         ..Lfi{{[0-9]+}}.fs:
// OFF-NOT:     $rodata

// OBJ-DAG:     R_PPC64_ADDR16_HA {{[0-9a-f]+}} fs$rodata + 0
// OBJ-DAG:     R_PPC64_ADDR16_LO {{[0-9a-f]+}} fs$rodata + 0
// OBJ-DAG:     R_PPC64_ADDR16_HA {{[0-9a-f]+}} fl$rodata + 0
// OBJ-DAG:     {{[0-9a-f]+}} 8 NOTYPE LOCAL DEFAULT 1 fs$rodata
// OBJ-DAG:     {{[0-9a-f]+}} 16 NOTYPE LOCAL DEFAULT 1 fd$rodata

// OBJRD:       [ [[RO:[0-9]+]]] .rodata
// OBJRD:       {{[0-9a-f]+}} 8 NOTYPE LOCAL DEFAULT [[RO]] fs$rodata
