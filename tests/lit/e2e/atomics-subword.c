// Atomic read-modify-writes of bytes and halfwords (the __atomic and __sync
// type-generic forms): the reservation is on the containing word and only
// the field is replaced, so neighbours in the same word keep their values;
// results have the object's type. Under qemu against the reference build.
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

// CHECK: # MOP_ATOMICMASKEDADD8
// CHECK-NEXT: 0: lwarx %r11,0,[[W:%r[0-9]+]]
// CHECK-NEXT: add %r0,%r11,%r{{[0-9]+}}
// CHECK-NEXT: xor %r0,%r0,%r11
// CHECK-NEXT: and %r0,%r0,%r{{[0-9]+}}
// CHECK-NEXT: xor %r0,%r0,%r11
// CHECK-NEXT: stwcx. %r0,0,[[W]]
// CHECK-NEXT: bne 0b
// CHECK-NEXT: srw [[R:%r[0-9]+]],%r11,%r{{[0-9]+}}
// CHECK-NEXT: rlwinm [[R]],[[R]],0,24,31
#include <stdio.h>

/* Four neighbours in one word, two in another: each operation must leave
   the others alone. */
struct { signed char a; unsigned char b; signed char c; unsigned char d; } bytes = {-5, 250, 100, 7};
struct { short h; unsigned short u; } halves = {-1234, 60000};
int order = __ATOMIC_SEQ_CST;

#define SHOW() printf("%d %d %d %d | %d %d\n", bytes.a, bytes.b, bytes.c, bytes.d, halves.h, halves.u)

int main(void) {
  int r;
  r = __atomic_fetch_add(&bytes.a, 10, __ATOMIC_RELAXED); printf("%d ", r); SHOW();
  r = __atomic_add_fetch(&bytes.b, 10, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_fetch_sub(&bytes.c, 300, __ATOMIC_ACQUIRE); printf("%d ", r); SHOW();
  r = __atomic_sub_fetch(&bytes.d, 8, __ATOMIC_RELEASE); printf("%d ", r); SHOW();
  r = __atomic_fetch_and(&bytes.a, 0x0c, __ATOMIC_ACQ_REL); printf("%d ", r); SHOW();
  r = __atomic_and_fetch(&bytes.b, 0xf0, order); printf("%d ", r); SHOW();
  r = __atomic_fetch_or(&bytes.c, 0x81, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_or_fetch(&bytes.d, 0x80, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_fetch_xor(&bytes.a, -1, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_xor_fetch(&bytes.b, 0xff, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_fetch_nand(&bytes.c, 0x3c, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_nand_fetch(&bytes.d, 0x0f, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_exchange_n(&bytes.c, -128, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_fetch_add(&halves.h, -30000, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_add_fetch(&halves.u, 6000, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __atomic_fetch_nand(&halves.u, 0x0ff0, __ATOMIC_RELAXED); printf("%d ", r); SHOW();
  r = __atomic_exchange_n(&halves.h, 32767, __ATOMIC_SEQ_CST); printf("%d ", r); SHOW();
  r = __sync_fetch_and_add(&bytes.d, 1); printf("%d ", r); SHOW();
  r = __sync_sub_and_fetch(&halves.h, 1); printf("%d ", r); SHOW();
  r = __sync_lock_test_and_set(&bytes.a, 42); printf("%d ", r); SHOW();
  r = __sync_fetch_and_or(&halves.u, 1); printf("%d ", r); SHOW();
  return 0;
}
