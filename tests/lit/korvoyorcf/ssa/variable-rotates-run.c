// Rotates by a variable amount written with shifts are one rlwnm (rldcl
// for 64 bits) (230): (x << n) | (x >> (32 - n)) in either order, the
// rotate right (x >> n) | (x << (32 - n)), and the masked form
// (x << (n & 31)) | (x >> (-n & 31)). Shifts of different values, amounts
// that do not add up to the width and an amount of another variable stay as
// written. Every result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -I%S/../../../e2e/include -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE unsigned rotl(unsigned x, unsigned n) { return (x << n) | (x >> (32 - n)); }
NOINLINE unsigned rotl_swapped(unsigned x, int n) { return (x >> (32 - n)) | (x << n); }
NOINLINE unsigned rotr(unsigned x, unsigned n) { return (x >> n) | (x << (32 - n)); }
NOINLINE unsigned rotl_masked(unsigned x, int n) { return (x << (n & 31)) | (x >> (-n & 31)); }
NOINLINE unsigned long long rotl64(unsigned long long x, unsigned n) { return (x << n) | (x >> (64 - n)); }
NOINLINE unsigned long long rotr64_masked(unsigned long long x, int n) { return (x >> (n & 63)) | (x << (-n & 63)); }
// OPT: rotl/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [230:variable rotate reduced to single instruction
// OPT: rotl_swapped/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [230:
// OPT: rotr/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [230:
// OPT: rotl_masked/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [230:
// OPT: rotl64/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [230:
// OPT: rotr64_masked/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [230:
// ASM-LABEL: .rotl:
// ASM-NEXT: rlwnm %r3,%r3,%r4,0,31
// ASM-LABEL: .rotl_masked:
// ASM-NEXT: rlwnm %r3,%r3,%r4,0,31
// ASM-LABEL: .rotl64:
// ASM-NEXT: rldcl %r3,%r3,%r4,0
// ASM-NEXT: bclr 20,0
// ASM-LABEL: .rotr64_masked:
// ASM-NEXT: neg [[N:%r[0-9]+]],%r4
// ASM-NEXT: rldcl %r3,%r3,[[N]],0

// Not rotates: two values, amounts adding up to 31, two amounts, an add.
NOINLINE unsigned two(unsigned x, unsigned y, unsigned n) { return (x << n) | (y >> (32 - n)); }
NOINLINE unsigned short_by_one(unsigned x, unsigned n) { return (x << n) | (x >> (31 - n)); }
NOINLINE unsigned two_amounts(unsigned x, unsigned n, unsigned m) { return (x << n) | (x >> (32 - m)); }
NOINLINE unsigned masked_apart(unsigned x, int n, int m) { return (x << (n & 31)) | (x >> (-m & 31)); }
// OPT-NOT: {{two|short_by_one|two_amounts|masked_apart}}/{{.*}}[230:

int main(void) {
  unsigned vals[] = {1, 0x80000000u, 0xdeadbeefu, 0x12345678u};
  for (int i = 0; i < 4; i++) {
    unsigned v = vals[i];
    unsigned long long w = ((unsigned long long)v << 32) | ~v;
    for (int n = 1; n < 32; n += 5)
      printf("%2d %08x %08x %08x %08x %016llx %016llx %08x %08x %08x %08x\n", n, rotl(v, n), rotl_swapped(v, n),
             rotr(v, n), rotl_masked(v, n), rotl64(w, n), rotl64(w, n + 32), two(v, ~v, n), short_by_one(v, n),
             two_amounts(v, n, n + 1), masked_apart(v, n, n + 1));
    // The masked forms are defined for every amount.
    for (int n = -33; n <= 70; n += 17)
      printf("%3d %08x %016llx\n", n, rotl_masked(v, n), rotr64_masked(w, n));
  }
  return 0;
}
