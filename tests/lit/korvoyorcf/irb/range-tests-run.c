// A branch on lo <= x && x <= hi (or x < lo || x > hi) of a 32-bit x and
// two constants tests x once, as the range check of a table jump does:
// (x - lo) as unsigned against hi - lo, one compare and branch in place of
// two. Every bound form (strict or not, the constant on either side,
// signed and unsigned, the limits of int and unsigned, the legs in either
// order, narrow values promoted) is run on the values around its bounds
// and diffed with the reference build; legs that are no such pair (two
// lower bounds, an empty range, different values, a value with a side
// effect, a volatile one, mixed signedness) keep their two tests.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O1 -O2 -O3 -Os; do \
// RUN:   KORVO_E2E_CFLAGS=$o KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -O0: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Os: same
#include <limits.h>
#include <stdio.h>

#define N __attribute__((noinline))

// CHECK-LABEL: lower_letter:
// CHECK: addi [[D:%r[0-9]+]],%r3,-97
// CHECK-NEXT: cmplwi 0,[[D]],25
// CHECK-NOT: cmpwi
// CHECK: .size
N int lower_letter(int c) { return c >= 'a' && c <= 'z' ? 1 : 0; }
// CHECK-LABEL: outside:
// CHECK: addi [[D:%r[0-9]+]],%r3,-10
// CHECK-NEXT: cmplwi 0,[[D]],10
// CHECK-NOT: cmpwi
// CHECK: .size
N int outside(int x) { if (x < 10 || x > 20) return 1; return 2; }
// CHECK-LABEL: strict_reversed:
// CHECK: addi [[D:%r[0-9]+]],%r3,-6
// CHECK-NEXT: cmplwi 0,[[D]],93
// CHECK-NOT: cmpwi
// CHECK: .size
N int strict_reversed(int x) { return 100 > x && 5 < x; }
// CHECK-LABEL: unsigned_range:
// CHECK: cmplw
// CHECK-NOT: cmp
// CHECK: .size
N int unsigned_range(unsigned x) { return x >= 3000000000u && x <= 4000000000u; }
// Two lower bounds and an empty range stay two tests.
// CHECK-LABEL: two_lower:
// CHECK: cmpwi
// CHECK: cmpwi
// CHECK: .size
N int two_lower(int x) { return x > 3 && x >= 7; }
N int empty(int x) { return x >= 9 && x <= 8; }

N int signed_limits(int x) { return x >= INT_MIN && x <= -1; }
N int signed_top(int x) { return x > 0 && x <= INT_MAX; }
N int signed_wide(int x) { return x >= -1000 && x < 1000; }
N int unsigned_top(unsigned x) { return x > 5u && x <= UINT_MAX; }
N int unsigned_low(unsigned x) { return x >= 0u && x < 7u; }
N int unsigned_outside(unsigned x) { return x < 100u || x > 0x80000000u; }
N int outside_limits(int x) { return x < -5 || x > INT_MAX - 1; }
N int outside_reversed(int x) { return 50 < x || -50 >= x; }
N int narrow_char(signed char c) { return c >= -3 && c <= 90; }
N int narrow_uchar(unsigned char c) { return c > 200 && c <= 255; }
N int narrow_short(short s) { return s < -300 || s > 300; }
N int mixed_sign(int x) { return x >= -1 && (unsigned)x <= 10u; }
N int different(int x, int y) { return x >= 1 && y <= 5; }
int calls;
N int next(int *p) { ++calls; return (*p)++; }
N int side_effect(int *p) { return next(p) >= 2 && next(p) <= 4; }
volatile int vol;
N int through_volatile(void) { return vol >= 1 && vol <= 3; }
N int memory(const int *p) { return p[1] >= -2 && p[1] < 3; }
// In a loop, as the letters of a string are tested.
N unsigned upper_hash(const char *s) {
  unsigned h = 0;
  for (; *s; s++) { char c = *s; if (c >= 'a' && c <= 'z') c = (char)(c - 32); h = h * 33 + (unsigned char)c; }
  return h;
}

static const int probes[] = {INT_MIN, INT_MIN + 1, -1001, -1000, -999, -301, -300, -51, -50, -49, -6, -5, -4, -3, -2,
                             -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 20, 21, 90, 91, 96, 97, 98, 99, 100, 101,
                             121, 122, 123, 200, 201, 255, 256, 299, 300, 301, 999, 1000, INT_MAX - 1, INT_MAX};
static const unsigned uprobes[] = {0u, 1u, 5u, 6u, 7u, 99u, 100u, 101u, 0x7fffffffu, 0x80000000u, 0x80000001u,
                                   2999999999u, 3000000000u, 3000000001u, 3999999999u, 4000000000u, 4000000001u,
                                   UINT_MAX - 1, UINT_MAX};

int main(void) {
  unsigned sum = 0;
  for (unsigned i = 0; i < sizeof probes / sizeof probes[0]; ++i) {
    const int x = probes[i];
    const int row[] = {lower_letter(x), outside(x), strict_reversed(x), two_lower(x), empty(x), signed_limits(x),
                       signed_top(x), signed_wide(x), outside_limits(x), outside_reversed(x),
                       narrow_char((signed char)x), narrow_uchar((unsigned char)x), narrow_short((short)x),
                       mixed_sign(x), different(x, -x), memory(probes + i - (i > 0))};
    printf("%d:", x);
    for (unsigned k = 0; k < sizeof row / sizeof row[0]; ++k) printf(" %d", row[k]);
    printf("\n");
  }
  for (unsigned i = 0; i < sizeof uprobes / sizeof uprobes[0]; ++i) {
    const unsigned x = uprobes[i];
    printf("%u: %d %d %d %d\n", x, unsigned_range(x), unsigned_top(x), unsigned_low(x), unsigned_outside(x));
  }
  for (int v = 0; v < 6; ++v) {
    int w = v;
    calls = 0;
    sum += side_effect(&w) * 10 + w + calls;
    vol = v;
    sum += through_volatile() * 100;
  }
  printf("side effects %u, hash %u\n", sum, upper_hash("The Quick brown fox {jumps} over `lazy` dogs@[z]"));
  return 0;
}
