// A type-generic atomic builtin gives a value of the object's type: on an
// unsigned or pointer object the value was the signed int of the sized
// routine, so an unsigned word above 2^31 became negative once widened or
// compared. Under qemu against the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-Xgnuversion=470 %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

unsigned u = 0xF0000000u;
int a[2] = {7, 8};
int *p = &a[0];

int main(void) {
  long long x = __sync_fetch_and_add(&u, 1);
  long long y = __sync_val_compare_and_swap(&u, 0xF0000001u, 0x80000000u);
  int *q = __sync_lock_test_and_set(&p, &a[1]);
  printf("%lld %lld %d %d\n", x, y, __sync_add_and_fetch(&u, 0) > 0, *q + *p);
  printf("%lld %d\n", (long long)__atomic_load_n(&u, __ATOMIC_SEQ_CST), __atomic_exchange_n(&p, q, __ATOMIC_SEQ_CST) == &a[1]);
  return 0;
}
