// A logical shift right by a constant of a rotate or of a mask of one run
// becomes its rotate-and-mask form (82) and joins the other into one rlwinm:
// (rotl(x, 16)) >> 28 is rlwinm x,20,28,31; (x & 0xff00) >> 8 is
// rlwinm x,24,24,31. A shift of a mask that is not one run, a shift by a
// variable and a shift of a plain value keep their shift. Every result is
// diffed with the reference build.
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

NOINLINE unsigned top_nibble_of_rotate(unsigned x) { return ((x >> 16) | (x << 16)) >> 28; }
NOINLINE unsigned byte_of_mask(unsigned x) { return (x & 0xff00u) >> 8; }
NOINLINE unsigned wrapped_mask(unsigned x) { return (x & 0xf000000fu) >> 4; }
// OPT: top_nibble_of_rotate/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [82:logical shift right converted to rlwnm
// OPT: byte_of_mask/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [82:logical shift right converted to rlwnm
// ASM-LABEL: .top_nibble_of_rotate:
// ASM-NEXT: rlwinm %r3,%r3,20,28,31
// ASM-NEXT: bclr 20,0
// ASM-LABEL: .byte_of_mask:
// ASM-NEXT: rlwinm %r3,%r3,24,24,31
// ASM-NEXT: bclr 20,0

// Kept: a mask of two runs, one that wraps, a variable amount, no rotate
// below.
NOINLINE unsigned two_runs(unsigned x) { return (x & 0xf0f0u) >> 4; }
NOINLINE unsigned by_variable(unsigned x, unsigned s) { return ((x >> 16) | (x << 16)) >> s; }
NOINLINE unsigned plain(unsigned x) { return x >> 5; }
// OPT-NOT: {{two_runs|wrapped_mask|by_variable|plain}}/{{.*}}[82:

int main(void) {
  unsigned vals[] = {0, 1, 0x80000000u, 0xdeadbeefu, 0x12345678u, 0xffffffffu, 0x0000ff00u, 0xf000000fu};
  for (int i = 0; i < 8; i++) {
    unsigned v = vals[i];
    printf("%08x: %x %x %x %x %x %x\n", v, top_nibble_of_rotate(v), byte_of_mask(v), wrapped_mask(v), two_runs(v),
           by_variable(v, (unsigned)i + 3), plain(v));
  }
  return 0;
}
