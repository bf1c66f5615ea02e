// Compare-and-swap of bytes and halfwords (__sync_val_compare_and_swap,
// __sync_bool_compare_and_swap and __atomic_compare_exchange_n): the
// reservation is on the containing word and only the field is compared and
// replaced, so neighbours keep their values whatever they hold; a failed
// compare-exchange writes the value found back through the expected
// pointer, a successful one leaves it alone. Under qemu against the
// reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-Xgnuversion=470 %S/../../e2e/run-c.sh %s' > %t/ours
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -o %t/ref %s -latomic
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: diff %t/ref.out %t/ours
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
// once, before the loop.
// CHECK: # MOP_ATOMICMASKEDCOMPAREEXCHANGE16
// CHECK-NEXT: lhz %r12,0(
// CHECK-NEXT: slw %r12,%r12,
// CHECK-NEXT: 0: lwarx
// CHECK: 1:
// CHECK-NEXT: beq 2f
#include <stdio.h>

struct { signed char a; unsigned char b; signed char c; unsigned char d; } bytes = {-5, 250, 100, 7};
struct { short h; unsigned short u; } halves = {-300, 65000};

void show(void) {
  printf("bytes %d %d %d %d halves %d %d\n", bytes.a, bytes.b, bytes.c, bytes.d, halves.h, halves.u);
}

int main(void) {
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
  return 0;
}
