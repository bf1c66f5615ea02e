// A branch on an unsigned remainder by an odd constant being zero tests
// x times the divisor's inverse modulo 2^32 against (2^32 - 1) / c instead
// (164): one mullw and a cmplw, no quotient. Divisors 3 to 0xffffffff and
// dividends at both ends of the range, each side of every multiple;
// near misses keep the remainder: an even divisor, a compare with
// another value, a signed remainder, a remainder also used as a value.
// Every result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=164"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=164 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=164: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

#define DIVIDES(name, c)                                   \
  NOINLINE int name(unsigned x) {                          \
    if (x % (c) == 0) return 11;                           \
    return 22;                                             \
  }
DIVIDES(by3, 3u)
DIVIDES(by7, 7u)
DIVIDES(by25, 25u)
DIVIDES(by641, 641u)
DIVIDES(by65535, 65535u)
DIVIDES(by_big, 0x7fffffffu)
DIVIDES(by_all_ones, 0xffffffffu)
// OPT-DAG: by3{{.*}}[164:zero remainder test replaced with multiply by inverse
// OPT-DAG: by7{{.*}}[164:zero remainder test replaced with multiply by inverse
// OPT-DAG: by_all_ones{{.*}}[164:zero remainder test replaced with multiply by inverse
// ASM-LABEL: .by7:
// ASM-NOT: mulhwu
// ASM: mullw
// ASM-NOT: mulhwu
// ASM: cmplw
// ASM: bclr
// OFF-LABEL: .by7:
// OFF: mulhwu
// OFF: bclr

// The test on the other arm: not divisible.
NOINLINE int not_by9(unsigned x) {
  if (x % 9 != 0) return 1;
  return 2;
}
// OPT-DAG: not_by9{{.*}}[164:zero remainder test

// A counted loop whose body branches on the test.
NOINLINE unsigned count_multiples(unsigned from, unsigned n, unsigned step) {
  unsigned k = 0;
  for (unsigned i = 0; i < n; i++, from += step)
    if (from % 13 == 0) k += i;
  return k;
}

// Near misses: the remainder stays.
NOINLINE int by6(unsigned x) {
  if (x % 6 == 0) return 1;
  return 2;
}
NOINLINE int rem_is_one(unsigned x) {
  if (x % 7 == 1) return 1;
  return 2;
}
NOINLINE int signed_by7(int x) {
  if (x % 7 == 0) return 1;
  return 2;
}
NOINLINE unsigned rem_also_used(unsigned x) {
  unsigned r = x % 7;
  if (r == 0) return 100;
  return r;
}
// OPT-NOT: {{by6|rem_is_one|signed_by7|rem_also_used}}{{.*}}[164:
// ASM-LABEL: .by6:
// ASM: mulhwu
// ASM-LABEL: .rem_is_one:
// ASM: mulhwu
// ASM-LABEL: .signed_by7:
// ASM: mulhw
// ASM-LABEL: .rem_also_used:
// ASM: mulhwu

static const unsigned values[] = {
  0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 12u, 13u, 14u, 24u, 25u, 26u, 27u, 49u, 50u, 640u, 641u, 642u,
  1282u, 65534u, 65535u, 65536u, 131070u, 0x7ffffffeu, 0x7fffffffu, 0x80000000u, 0xfffffffdu, 0xfffffffeu,
  0xffffffffu, 0xfffffffcu, 0xfffffff9u, 0xfffffffau, 4294967295u / 3 * 3, 4294967295u / 7 * 7,
  4294967295u / 7 * 7 + 1, 4294967295u / 25 * 25, 4294967295u / 641 * 641, 4294967295u / 641 * 641 - 1,
  0x24924924u, 0x24924925u, 0xb6db6db7u, 0x55555555u, 0x55555556u, 0xaaaaaaabu,
};

int main(void) {
  unsigned h = 0;
  const int n = (int)(sizeof values / sizeof values[0]);
  for (int i = 0; i < n; i++) {
    unsigned x = values[i];
    int r[] = {by3(x), by7(x), by25(x), by641(x), by65535(x), by_big(x), by_all_ones(x), not_by9(x), by6(x),
               rem_is_one(x), signed_by7((int)x), (int)rem_also_used(x)};
    printf("%u:", x);
    for (int k = 0; k < (int)(sizeof r / sizeof r[0]); k++) printf(" %d", r[k]), h = h * 31 + (unsigned)r[k];
    printf("\n");
  }
  printf("%u %u %u\n", count_multiples(0, 1000, 1), count_multiples(0xfffff000u, 8192, 3),
         count_multiples(5, 300, 0x9e3779b9u));
  printf("hash %u\n", h);
  return 0;
}
