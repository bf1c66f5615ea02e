// The generic __atomic builtins (GNU 4.7 and later) on 4- and 8-byte
// objects: every fetch-and-op and op-and-fetch, load, store, exchange and
// compare-exchange (taken, and not taken: the value found is written back
// through the expected pointer), with each memory order and one known only
// at run time; loads and stores of 1 and 2 bytes (generic and sized forms);
// fences; a byte's test-and-set and clear. Under qemu against the reference build (its 8-byte forms are
// library calls: values are compared, not code). Results of the 2-byte
// forms are read through a short: their declared type is the signed one.
// The memory order chooses the barriers: none relaxed, isync after acquire,
// lwsync before release, sync before sequentially consistent.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-Xgnuversion=470 %S/../../e2e/run-c.sh %s' > %t/ours
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -o %t/ref %s -latomic
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: echo "1 1 1" >> %t/ref.out
// RUN: diff %t/ref.out %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xgnuversion=470 -I%S/../../e2e/include -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: sed -e 's/\.TOC\.@tocbase32/0/' %t/prog.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// A lock release of a 1- or 2-byte object stops clearly.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xgnuversion=470 -I%S/../../e2e/include -DSUBWORD -s %t/sub.o %s 2>&1 | FileCheck --check-prefix=SUBWORD %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xgnuversion=470 -I%S/../../e2e/include -DSIDE -s %t/side.o %s 2>&1 | FileCheck --check-prefix=SIDE %s

// Relaxed fetch-add: no barrier; sequentially consistent add-fetch: sync
// before, isync after.
// CHECK: # MOP_MIRELATOMICADD32
// CHECK-NEXT: 0: lwarx %r11,0,%r{{[0-9]+}}
// CHECK-NEXT: add %r0,%r11,%r{{[0-9]+}}
// CHECK-NEXT: stwcx. %r0,0,%r{{[0-9]+}}
// CHECK-NEXT: bne 0b
// CHECK-NEXT: extsw
// CHECK: # MOP_MIRELATOMICADDR32
// CHECK-NEXT: sync
// CHECK: isync
// Acquire: isync after only.
// CHECK: # MOP_MIRELATOMICSUB32
// CHECK-NEXT: 0: lwarx
// CHECK: bne 0b
// CHECK-NEXT: isync
// Release: lwsync before, no isync.
// CHECK: # MOP_MIRELATOMICSUBR32
// CHECK-NEXT: lwsync
// CHECK: bne 0b
// CHECK-NEXT: extsw
// An order known only at run time orders fully.
// CHECK: # MOP_ATOMICLOAD32
// CHECK: # MOP_ATOMICLOAD32
// CHECK-NEXT: sync
// CHECK-NEXT: lwa [[R:%r[0-9]+]],0(%r{{[0-9]+}})
// CHECK-NEXT: cmpw [[R]],[[R]]
// CHECK-NEXT: bne 1f
// CHECK-NEXT: 1: isync
// CHECK: # MOP_ATOMICPUT32
// CHECK-NEXT: lwsync
// CHECK-NEXT: stw
// CHECK: # MOP_ATOMICCOMPAREEXCHANGE32
// CHECK-NEXT: sync
// CHECK-NEXT: lwz %r0,0([[E:%r[0-9]+]])
// CHECK-NEXT: 0: lwarx %r11
// CHECK-NEXT: cmpw %r11,%r0
// CHECK-NEXT: bne 1f
// CHECK-NEXT: stwcx.
// CHECK-NEXT: bne 0b
// CHECK-NEXT: 1: isync
// CHECK-NEXT: beq 2f
// CHECK-NEXT: stw %r11,0([[E]])
// CHECK-NEXT: 2: mfcr %r0
// CHECK: # MOP_ATOMICFENCE
// CHECK-NEXT: sync
// CHECK: # MOP_ATOMICFENCE
// CHECK-NEXT: lwsync
// CHECK: # MOP_ATOMICFENCE
// CHECK-NEXT: # MOP_ATOMICSIGNALFENCE
#include <stdio.h>

int w = 10;
long long d = 0x100000000LL;
unsigned char b = 7;
short h = -3;
unsigned char fl[4] = {0, 1, 0, 0};
_Bool flag;
signed char sc = -5;
unsigned short us = 60000;

#define ARITH(T, x, fmt)                                                              \
  do {                                                                                \
    T r;                                                                              \
    r = __atomic_fetch_add(&x, 5, __ATOMIC_RELAXED); printf(fmt " " fmt "\n", r, x);   \
    r = __atomic_add_fetch(&x, 5, __ATOMIC_SEQ_CST); printf(fmt " " fmt "\n", r, x);   \
    r = __atomic_fetch_sub(&x, 30, __ATOMIC_ACQUIRE); printf(fmt " " fmt "\n", r, x);  \
    r = __atomic_sub_fetch(&x, 1, __ATOMIC_RELEASE); printf(fmt " " fmt "\n", r, x);   \
    r = __atomic_fetch_and(&x, 0x7ff0, __ATOMIC_ACQ_REL); printf(fmt " " fmt "\n", r, x); \
    r = __atomic_and_fetch(&x, 0x3f0, __ATOMIC_CONSUME); printf(fmt " " fmt "\n", r, x); \
    r = __atomic_fetch_or(&x, 0x10005, __ATOMIC_SEQ_CST); printf(fmt " " fmt "\n", r, x); \
    r = __atomic_or_fetch(&x, 2, __ATOMIC_RELAXED); printf(fmt " " fmt "\n", r, x);    \
    r = __atomic_fetch_xor(&x, 0xff, __ATOMIC_SEQ_CST); printf(fmt " " fmt "\n", r, x); \
    r = __atomic_xor_fetch(&x, 0x1, __ATOMIC_SEQ_CST); printf(fmt " " fmt "\n", r, x); \
    r = __atomic_fetch_nand(&x, 0xf0f, __ATOMIC_SEQ_CST); printf(fmt " " fmt "\n", r, x); \
    r = __atomic_nand_fetch(&x, -2, __ATOMIC_SEQ_CST); printf(fmt " " fmt "\n", r, x); \
  } while (0)

int order = __ATOMIC_SEQ_CST;
int weak = 1;

int main(void) {
  int e = 0, n, i;
  long long el, nl;
  _Bool ok;
  ARITH(int, w, "%d");
  ARITH(long long, d, "%lld");
  w = -5;
  printf("%d\n", __atomic_load_n(&w, __ATOMIC_SEQ_CST));
  printf("%d\n", __atomic_load_n(&w, order));
  __atomic_store_n(&w, 77, __ATOMIC_RELEASE);
  printf("%d\n", __atomic_load_n(&w, __ATOMIC_ACQUIRE));
  n = __atomic_exchange_n(&w, -9, __ATOMIC_ACQ_REL);
  printf("%d %d\n", n, w);
  e = -9; n = 123;
  ok = __atomic_compare_exchange_n(&w, &e, n, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  printf("%d %d %d\n", ok, w, e);
  e = 5;
  ok = __atomic_compare_exchange_n(&w, &e, 1, 1, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
  printf("%d %d %d\n", ok, w, e);
  d = -0x123456789LL;
  printf("%lld\n", __atomic_load_n(&d, __ATOMIC_RELAXED));
  __atomic_store_n(&d, 0x7fffffff00000001LL, __ATOMIC_SEQ_CST);
  printf("%lld\n", __atomic_load_n(&d, __ATOMIC_SEQ_CST));
  nl = __atomic_exchange_n(&d, -1LL, __ATOMIC_SEQ_CST);
  printf("%lld %lld\n", nl, d);
  el = 0xffffffffLL; nl = 4;
  ok = __atomic_compare_exchange_n(&d, &el, nl, 0, __ATOMIC_SEQ_CST, __ATOMIC_RELAXED);
  printf("%d %lld %lld\n", ok, d, el);
  ok = __atomic_compare_exchange_n(&d, &el, nl, 0, __ATOMIC_SEQ_CST, __ATOMIC_RELAXED);
  printf("%d %lld %lld\n", ok, d, el);
  /* The sized forms of 1 and 2 bytes load and store. */
  __atomic_store_1(&b, 200, __ATOMIC_SEQ_CST);
  printf("%d\n", __atomic_load_1(&b, __ATOMIC_ACQUIRE));
  __atomic_store_2(&h, -300, __ATOMIC_RELEASE);
  h = __atomic_load_2(&h, __ATOMIC_RELAXED);
  printf("%d\n", h);
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
  __atomic_thread_fence(__ATOMIC_ACQUIRE);
  __atomic_thread_fence(__ATOMIC_RELAXED);
  __atomic_signal_fence(__ATOMIC_SEQ_CST);
  /* The generic load and store of 1- and 2-byte objects, in their types. */
  __atomic_store_n(&flag, 1, __ATOMIC_RELEASE);
  printf("%d %d %d\n", __atomic_load_n(&flag, __ATOMIC_ACQUIRE), __atomic_load_n(&sc, __ATOMIC_SEQ_CST),
         __atomic_load_n(&us, __ATOMIC_RELAXED));
  __atomic_store_n(&sc, -100, __ATOMIC_SEQ_CST);
  __atomic_store_n(&us, 65535, __ATOMIC_SEQ_CST);
  printf("%d %d\n", sc, us);
  /* Test-and-set and clear of single bytes: the rest of the word stays. */
  for (i = 0; i < 4; i++) {
    ok = __atomic_test_and_set(&fl[i], i == 3 ? __ATOMIC_RELAXED : __ATOMIC_SEQ_CST);
    printf("%d %d %d %d %d\n", ok, fl[0], fl[1], fl[2], fl[3]);
  }
  ok = __atomic_test_and_set(&fl[2], __ATOMIC_ACQUIRE);
  __atomic_clear(&fl[1], __ATOMIC_RELEASE);
  __atomic_clear(&fl[3], order);
  printf("%d %d %d %d %d\n", ok, fl[0], fl[1], fl[2], fl[3]);
  if (__atomic_test_and_set(&fl[1], __ATOMIC_SEQ_CST)) return 1;
  /* A weak flag and failure order known only at run time (the C++
     library's atomics pass them so at -O0): the strong loop, fully ordered. */
  e = w;
  ok = __atomic_compare_exchange_n(&w, &e, 8, weak, order, order);
  printf("%d %d %d\n", ok, w, e);
  e = 3;
  ok = __atomic_compare_exchange_n(&w, &e, 9, weak, __ATOMIC_SEQ_CST, order);
  printf("%d %d %d\n", ok, w, e);
#ifdef __PPC64__
  /* A 64-bit core reserves doublewords (the 32-bit reference cannot). */
  printf("%d %d %d\n", __atomic_always_lock_free(4, 0), __atomic_always_lock_free(8, 0),
         __atomic_is_lock_free(sizeof d, &d));
#endif
  return 0;
}

#ifdef SUBWORD
// SUBWORD: error: this intrinsic is not yet supported for this data type
void subword(void) { __sync_lock_release(&sc); }
#endif
#ifdef SIDE
// A failure order with a side effect is not dropped silently.
// SIDE: a compare-exchange whose weak flag or failure order has side effects is not available yet
int side(int *p, int *e) { return __atomic_compare_exchange_n(p, e, 1, 0, __ATOMIC_SEQ_CST, order++); }
#endif
