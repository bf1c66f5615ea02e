// An unsigned bit-field wider than int and narrower than long long has an
// integer type of its own width: arithmetic on it wraps at that width
// (`s.w40 + 1` was 2^40 for a full field, the reference gives 0), an
// operand converted to it wraps too (`s.w40 == -1`, `s.w40 / -1`, the int
// arm of `c ? s.s4 : s.w40`, the right operand of `s.w40 /= -1`), and the
// result keeps the width through further operations.  Long long operands
// and casts leave the width, narrower fields promote to int as before.
// Run at -O0 and -Xmopt=1; the output must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o1
// RUN: diff %t.ref %t.o1
#include <stdio.h>

typedef unsigned long long u64;
struct S {
  u64 w40 : 40;
  u64 w33 : 33;
  signed long long s40 : 40;
  unsigned u3 : 3;
  signed s4 : 4;
  u64 w20 : 20;
  u64 w64 : 64;
} s;
int minus_one = -1;

int main(void) {
  struct S *p = &s;
  s.w40 = 0xffffffffffULL;
  s.w33 = 0x1ffffffffULL;
  s.s40 = -2;
  s.u3 = 7;
  s.s4 = -8;
  s.w20 = 0xfffff;
  s.w64 = ~0ULL;
  printf("add %llu %llu %llu %d\n", (u64)(s.w40 + 1), (u64)(p->w40 + s.u3), (u64)(s.w40 + s.w33), s.w40 + 1 == 0);
  printf("mul %llu %llu\n", (u64)(s.w40 * 2), (u64)(s.w33 * s.w33));
  printf("sub %llu %llu\n", (u64)(s.w40 - s.w40 - 1), (u64)(0 - s.w33));
  printf("unary %llu %llu %llu\n", (u64)-s.w40, (u64)~s.w40, (u64)~s.w33);
  printf("shift %llu %llu\n", (u64)(s.w40 << 4), (u64)(s.w40 >> 4 << 8));
  printf("chain %llu %llu %llu\n", (u64)((s.w40 + 1) + 1), (u64)((s.w40 | 0) + 1), (u64)((s.w40 / 1) * 3));
  printf("convert %d %d %llu %llu\n", s.w40 == -1, s.w40 < minus_one, (u64)(s.w40 / minus_one),
         (u64)(s.w33 % -2));
  printf("conditional %lld %llu\n", (long long)(s.u3 ? s.s4 : s.w33), (u64)((s.u3 ? s.w40 : 0) + 1));
  printf("signed %llu %d\n", (u64)(s.s40 + s.w40), s.s40 + s.w33 < 0);
  printf("leave %llu %llu %llu %llu\n", (u64)(s.w40 + 1ULL), (u64)((u64)s.w40 + 1), (u64)(s.w64 + 1),
         (u64)(s.w20 * 2 - 1));
  s.w40 /= minus_one;
  printf("compound %llu %d\n", (u64)s.w40, (s.w33 /= -1) == 1);
  s.w40 = 0xffffffffffULL;
  s.w33 = 0x1ffffffffULL;
  u64 v = s.w40 + 1;
  int i = s.w33 + 2;
  printf("assign %llu %d %d\n", v, i, (int)sizeof(s.w40 + 1));
  return 0;
}
