// The GNU bit builtins on values known only at run time: count of trailing
// and leading zeros, find-first-set, population count, parity and byte
// swaps in every width, at the edge values (one bit at either end, all
// ones, 0 where the result is defined), each argument evaluated once, under
// qemu against the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

unsigned u32[] = {1u, 2u, 3u, 0x80000000u, 0xffffffffu, 0x12345678u, 0x00f000f0u, 0x7fffffffu, 0x10000u};
unsigned long long u64[] = {1ull, 0x80000000ull, 0x100000000ull, 0x8000000000000000ull, 0xffffffffffffffffull,
                            0x0123456789abcdefull, 0xffffffff00000000ull, 0x00000000ffffffffull};
unsigned short u16[] = {0, 1, 0x1234, 0xff00, 0xffff, 0x8001};

int main(void) {
  unsigned i;
  int n, m;
  volatile unsigned zero = 0;
  volatile unsigned long long zero64 = 0;
  for (i = 0; i < sizeof u32 / sizeof u32[0]; i++) {
    unsigned x = u32[i];
    printf("%08x: ctz %d clz %d ffs %d pop %d par %d bswap %08x | l: %d %d %d %d\n", x, __builtin_ctz(x),
           __builtin_clz(x), __builtin_ffs((int)x), __builtin_popcount(x), __builtin_parity(x), __builtin_bswap32(x),
           __builtin_ctzl(x), __builtin_ffsl((long)x), __builtin_popcountl(x), __builtin_parityl(x));
  }
  for (i = 0; i < sizeof u64 / sizeof u64[0]; i++) {
    unsigned long long x = u64[i];
    printf("%016llx: ctz %d clz %d ffs %d pop %d par %d bswap %016llx\n", x, __builtin_ctzll(x), __builtin_clzll(x),
           __builtin_ffsll((long long)x), __builtin_popcountll(x), __builtin_parityll(x), __builtin_bswap64(x));
  }
  for (i = 0; i < sizeof u16 / sizeof u16[0]; i++) printf("%04x: %04x\n", u16[i], __builtin_bswap16(u16[i]));
  /* Defined at zero: ffs, popcount, parity. */
  printf("%d %d %d %d %d %d\n", __builtin_ffs((int)zero), __builtin_ffsll((long long)zero64), __builtin_popcount(zero),
         __builtin_popcountll(zero64), __builtin_parity(zero), __builtin_parityll(zero64));
  /* The argument is evaluated once. */
  i = 0;
  n = __builtin_ctz(u32[i++] << 4);
  m = __builtin_popcount(u32[i++]);
  printf("%d %d %d\n", n, m, (int)i);
  /* Results as values of the result type in wider arithmetic. */
  printf("%lld %d\n", (long long)__builtin_bswap32(0x80u + zero) - 1, __builtin_bswap16((unsigned short)(0x80 + zero)) - 0x9000);
  return 0;
}
