// Rotates written with shifts by constants: (x << s) | (x >> (32 - s)) of
// one 32-bit value is one rlwinm (11), in either order and through copies.
// Shifts of different values, amounts that do not add up to 32, masks
// whose union is not one run, and 64-bit values stay as written. Every
// result is diffed with the reference build.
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

NOINLINE unsigned rot3(unsigned x) { return (x << 3) | (x >> 29); }
NOINLINE unsigned rot16(unsigned x) { return (x >> 16) | (x << 16); }
NOINLINE int srot7(int x) { return (int)(((unsigned)x << 7) | ((unsigned)x >> 25)); }
// OPT: rot3/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [11:joined two rlinms
// OPT: rot16/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [11:joined two rlinms
// OPT: srot7/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [11:joined two rlinms
// ASM-LABEL: .rot3:
// ASM-NEXT: rlwinm %r3,%r3,3,0,31
// ASM-NEXT: bclr 20,0
// ASM-LABEL: .rot16:
// ASM-NEXT: rlwinm %r3,%r3,16,0,31
// ASM-LABEL: .srot7:
// ASM-NEXT: rlwinm [[R:%r[0-9]+]],%r3,7,0,31

// Not rotates: two values, 3 + 28 bits, the upper bits of a shift masked
// away first, a 64-bit value.
NOINLINE unsigned two(unsigned x, unsigned y) { return (x << 3) | (y >> 29); }
NOINLINE unsigned short_by_one(unsigned x) { return (x << 3) | (x >> 28); }
NOINLINE unsigned gap(unsigned x) { return ((x << 8) & 0xff0000u) | (x >> 24); }
NOINLINE unsigned long long rot64(unsigned long long x) { return (x << 3) | (x >> 61); }
// OPT-NOT: {{two|short_by_one|gap|rot64}}/{{.*}}[11:

// In a loop: the hash's rotate is one instruction per pass.
NOINLINE unsigned hash(const unsigned char *p, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) h = ((h << 5) | (h >> 27)) ^ p[i];
  return h;
}
// OPT: hash/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [11:joined two rlinms

int main(void) {
  unsigned vals[] = {0, 1, 0x80000000u, 0xdeadbeefu, 0x12345678u, 0xffffffffu};
  for (int i = 0; i < 6; i++) {
    unsigned v = vals[i];
    printf("%08x %08x %08x %08x %08x %08x %08x %016llx\n", rot3(v), rot16(v), (unsigned)srot7((int)v), two(v, ~v),
           short_by_one(v), gap(v), rot3(rot16(v)), rot64(((unsigned long long)v << 32) | ~v));
  }
  unsigned char text[] = "rotates written with shifts";
  printf("%08x %08x\n", hash(text, sizeof text - 1), hash(text, 0));
  return 0;
}
