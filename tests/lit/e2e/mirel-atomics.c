// The platform's atomic builtins that have a GNU counterpart: add, sub, and,
// or, increment and decrement give the old value, store exchanges (old
// value back), compare-and-swap gives the value found and stores only when
// it was the expected one; 32- and 64-bit. The reference build maps each to
// its __sync counterpart. (The forms without one, test-and-decrement, the
// reservation and store-conditional, are run in reservation-intrinsics.c.)
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t/ours
// RUN: powerpc-linux-gnu-gcc -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -o %t/ref %s -latomic
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: diff %t/ref.out %t/ours
#include <stdio.h>

#ifdef REF
#define __builtin_mirelAtomicAdd32 __sync_fetch_and_add
/* The reference's 8-byte forms are library calls of the __atomic family. */
#define __builtin_mirelAtomicAdd64(p, v) __atomic_fetch_add(p, v, __ATOMIC_SEQ_CST)
#define __builtin_mirelAtomicSub32 __sync_fetch_and_sub
#define __builtin_mirelAtomicSub64(p, v) __atomic_fetch_sub(p, v, __ATOMIC_SEQ_CST)
#define __builtin_mirelAtomicAnd32 __sync_fetch_and_and
#define __builtin_mirelAtomicAnd64(p, v) __atomic_fetch_and(p, v, __ATOMIC_SEQ_CST)
#define __builtin_mirelAtomicOr32 __sync_fetch_and_or
#define __builtin_mirelAtomicOr64(p, v) __atomic_fetch_or(p, v, __ATOMIC_SEQ_CST)
#define __builtin_mirelAtomicStore32 __sync_lock_test_and_set
#define __builtin_mirelAtomicStore64(p, v) __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST)
#define __builtin_mirelAtomicCompareAndSwap32 __sync_val_compare_and_swap
#define __builtin_mirelAtomicCompareAndSwap64 cas64
#define __builtin_mirelAtomicIncr32(p) __sync_fetch_and_add(p, 1)
#define __builtin_mirelAtomicDecr32(p) __sync_fetch_and_sub(p, 1)
#define __builtin_mirelAtomicIncr64(p) __atomic_fetch_add(p, 1, __ATOMIC_SEQ_CST)
#define __builtin_mirelAtomicDecr64(p) __atomic_fetch_sub(p, 1, __ATOMIC_SEQ_CST)
static long long cas64(long long *p, long long e, long long n) {
  __atomic_compare_exchange_n(p, &e, n, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return e;
}
#endif

int w = -5;
long long d = 0x100000000LL;

int main(void) {
  printf("%d ", __builtin_mirelAtomicAdd32(&w, 7));
  printf("%d ", __builtin_mirelAtomicSub32(&w, 10));
  printf("%d ", __builtin_mirelAtomicAnd32(&w, 0xff));
  printf("%d ", __builtin_mirelAtomicOr32(&w, 0x300));
  printf("%d ", __builtin_mirelAtomicStore32(&w, -1));
  printf("%d ", __builtin_mirelAtomicCompareAndSwap32(&w, 0, 9));
  printf("%d ", __builtin_mirelAtomicCompareAndSwap32(&w, -1, 9));
  printf("%d ", __builtin_mirelAtomicIncr32(&w));
  printf("%d ", __builtin_mirelAtomicDecr32(&w));
  printf("%d ", __builtin_mirelAtomicDecr32(&w));
  printf("%d\n", w);
  printf("%lld ", __builtin_mirelAtomicAdd64(&d, -1));
  printf("%lld ", __builtin_mirelAtomicSub64(&d, 0x100000000LL));
  printf("%lld ", __builtin_mirelAtomicAnd64(&d, 0xf0f0f0f0f0LL));
  printf("%lld ", __builtin_mirelAtomicOr64(&d, 0x7000000000000000LL));
  printf("%lld ", __builtin_mirelAtomicStore64(&d, 3));
  /* Equal low words, different high words: no store. */
  printf("%lld ", __builtin_mirelAtomicCompareAndSwap64(&d, 0x500000003LL, 4));
  printf("%lld ", __builtin_mirelAtomicCompareAndSwap64(&d, 3, 0x123456789LL));
  printf("%lld ", __builtin_mirelAtomicIncr64(&d));
  printf("%lld ", __builtin_mirelAtomicDecr64(&d));
  printf("%lld ", __builtin_mirelAtomicDecr64(&d));
  printf("%lld\n", d);
  return 0;
}
