// Compare-and-swap of bytes and halfwords (__sync_val_compare_and_swap,
// __sync_bool_compare_and_swap and __atomic_compare_exchange_n): the
// reservation is on the containing word and only the field is compared and
// replaced, so neighbours keep their values whatever they hold; a failed
// compare-exchange writes the value found back through the expected
// pointer, a successful one leaves it alone. Under qemu against the
// reference build, also at -O2, where values live across the loop sit in
// every register the allocators hand out.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-Xgnuversion=470 %S/../../e2e/run-c.sh %s' > %t/ours
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -o %t/ref %s -latomic
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-Xgnuversion=470 -O2" %S/../../e2e/run-c.sh %s' > %t/ours2
// RUN: diff %t/ref.out %t/ours2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xgnuversion=470 -I%S/../../e2e/include -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: sed -e 's/\.TOC\.@tocbase32/0/' %t/prog.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s

// Only the field is compared; the word goes back with the new field.
// CHECK: # MOP_ATOMICMASKEDCAS8
// CHECK-NEXT: sync
// CHECK-NEXT: 0: lwarx %r11,0,[[W:%r[0-9]+]]
// CHECK-NEXT: li %r0,255
// CHECK-NEXT: slw %r0,%r0,[[S:%r[0-9]+]]
// CHECK-NEXT: and %r0,%r11,%r0
// CHECK-NEXT: cmpw %r0,%r{{[0-9]+}}
// CHECK-NEXT: bne 1f
// CHECK-NEXT: xor %r0,%r11,%r0
// CHECK-NEXT: or %r0,%r0,%r{{[0-9]+}}
// CHECK-NEXT: stwcx. %r0,0,[[W]]
// CHECK-NEXT: bne 0b
// CHECK-NEXT: 1: isync
// CHECK-NEXT: srw [[R:%r[0-9]+]],%r11,[[S]]
// CHECK-NEXT: rlwinm [[R]],[[R]],0,24,31
// A relaxed compare-exchange has no barriers; the expected value is read
// in the loop into r0 (no other register is free of the operands there),
// compared by the field of its exclusive or with the word.
// CHECK: # MOP_ATOMICMASKEDCOMPAREEXCHANGE16
// CHECK-NEXT: 0: lwarx %r11,0,[[W:%r[0-9]+]]
// CHECK-NEXT: lhz %r0,0(
// CHECK-NEXT: slw %r0,%r0,[[S:%r[0-9]+]]
// CHECK-NEXT: xor %r0,%r0,%r11
// CHECK-NEXT: srw %r0,%r0,[[S]]
// CHECK-NEXT: andi. %r0,%r0,65535
// CHECK-NEXT: bne 1f
// CHECK-NEXT: ori %r0,%r0,65535
// CHECK-NEXT: slw %r0,%r0,[[S]]
// CHECK-NEXT: andc %r0,%r11,%r0
// CHECK-NEXT: or %r0,%r0,%r{{[0-9]+}}
// CHECK-NEXT: stwcx. %r0,0,[[W]]
// CHECK-NEXT: bne 0b
// CHECK-NEXT: 1:
// CHECK-NEXT: beq 2f
#include <stdio.h>

struct { signed char a; unsigned char b; signed char c; unsigned char d; } bytes = {-5, 250, 100, 7};
struct { short h; unsigned short u; } halves = {-300, 65000};

void show(void) {
  printf("bytes %d %d %d %d halves %d %d\n", bytes.a, bytes.b, bytes.c, bytes.d, halves.h, halves.u);
}

/* Eleven values live across the loop: at -O2 some sit in r12, which the
   loop must leave alone. */
int many_live(const int *p, signed char want) {
  int a = p[0], b = p[1], c = p[2], d = p[3], e = p[4], f = p[5], g = p[6], h = p[7], i = p[8], j = p[9], k = p[10];
  signed char seen = want;
  int ok = __atomic_compare_exchange_n(&bytes.c, &seen, (signed char)(want + 1), 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return ok + a + 2 * b + 3 * c + 5 * d + 7 * e + 11 * f + 13 * g + 17 * h + 19 * i + 23 * j + 29 * k + 31 * seen;
}

int main(void) {
  static const int v[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  signed char se;
  unsigned char ue;
  short sh;
  unsigned short us;
  int ok;
  /* Taken and not taken at each byte of the word, signed and unsigned, with
     values whose high bits are set (only the field may be compared). */
  printf("%d\n", __sync_val_compare_and_swap(&bytes.a, -5, -128));
  show();
  printf("%d\n", __sync_val_compare_and_swap(&bytes.a, -5, 1));
  show();
  printf("%d\n", __sync_bool_compare_and_swap(&bytes.b, 250, 255));
  printf("%d\n", __sync_bool_compare_and_swap(&bytes.b, 250, 0));
  show();
  printf("%d\n", __sync_val_compare_and_swap(&bytes.c, 100, -1));
  printf("%d\n", __sync_bool_compare_and_swap(&bytes.d, 7, 0));
  printf("%d\n", __sync_bool_compare_and_swap(&bytes.d, 0, 200));
  show();
  printf("%d\n", __sync_val_compare_and_swap(&halves.h, -300, 32767));
  printf("%d\n", __sync_val_compare_and_swap(&halves.u, 1, 2));
  printf("%d\n", __sync_bool_compare_and_swap(&halves.u, 65000, 65535));
  show();
  /* Compare-exchange: success leaves the expected value alone; failure
     writes the value found there. */
  se = -128;
  ok = __atomic_compare_exchange_n(&bytes.a, &se, 42, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  printf("%d %d\n", ok, se);
  se = 0;
  ok = __atomic_compare_exchange_n(&bytes.a, &se, 43, 0, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
  printf("%d %d\n", ok, se);
  ue = 7;
  ok = __atomic_compare_exchange_n(&bytes.d, &ue, 9, 1, __ATOMIC_RELEASE, __ATOMIC_RELAXED);
  printf("%d %d\n", ok, ue);
  show();
  sh = 5;
  ok = __atomic_compare_exchange_n(&halves.h, &sh, -2, 0, __ATOMIC_RELAXED, __ATOMIC_RELAXED);
  printf("%d %d\n", ok, sh);
  us = 65535;
  ok = __atomic_compare_exchange_n(&halves.u, &us, 3, 0, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
  printf("%d %d\n", ok, us);
  sh = 32767;
  ok = __atomic_compare_exchange_n(&halves.h, &sh, 0x12345, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  printf("%d %d\n", ok, sh);
  show();
  printf("%d\n", many_live(v, -1));
  printf("%d\n", many_live(v, 5));
  show();
  return 0;
}
