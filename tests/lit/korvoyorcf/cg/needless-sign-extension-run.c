// A sign extension of a value the block made already extended from that
// width or narrower (a signed load or an earlier extension, an unsigned
// byte or halfword load) goes: lbz, lha and extsb leave no extsw behind
// when the value is widened to long.  An extension after an operation
// whose result may carry into the upper half (an add, an unsigned word)
// stays.  The results, with negative and high-bit values, are diffed with
// the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-Xreg=2 -Xmopt=1" "-O1" "-O1 -Xreg=2" "-O2" "-O3" "-O2 -Xsched=2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xreg=2 -Xmopt=1 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O1 -Xreg=2: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xsched=2: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

// CHECK-LABEL: {{^}}.schar_at:
// CHECK:       lbzx	%r3,%r3,%r4
// CHECK-NEXT:  extsb	%r3,%r3
// CHECK-NOT:   extsw
// CHECK:       bclr
NOINLINE long schar_at(const signed char *p, int i) { int x = p[i]; return x; }

// CHECK-LABEL: {{^}}.uchar_plus:
// CHECK:       lbz	%r3,0(%r3)
// CHECK-NEXT:  addi	%r3,%r3,1
// CHECK-NEXT:  extsw	%r3,%r3
// CHECK-NOT:   ext
// CHECK:       bclr
NOINLINE long uchar_plus(const unsigned char *p) { int x = p[0]; return (long)x + 1; }

// CHECK-LABEL: {{^}}.short_at:
// CHECK:       lha	%r3,0(%r3)
// CHECK-NOT:   ext
// CHECK:       bclr
NOINLINE long short_at(const short *p) { int x = p[0]; return x; }

// CHECK-LABEL: {{^}}.ushort_at:
// CHECK:       lhz	%r3,0(%r3)
// CHECK-NOT:   ext
// CHECK:       bclr
NOINLINE long ushort_at(const unsigned short *p) { int x = p[0]; return x; }

// The sum of two bytes is already extended too, but only a range would
// show it: the extension stays.
// CHECK-LABEL: {{^}}.word_sum:
// CHECK:       extsw
// CHECK:       bclr
NOINLINE long word_sum(unsigned a, unsigned b) { int x = (int)(a + b); return x; }

// Narrowing then widening: (signed char) of a word, through a copy, then
// to long.
// CHECK-LABEL: {{^}}.low_byte:
// CHECK:       extsb	%r3,%r3
// CHECK-NOT:   ext
// CHECK:       bclr
NOINLINE long low_byte(int v) { signed char c = (signed char)v; long l = c; return l; }

// Many extended values live across calls, so that some are kept in the
// frame and read back: each must come back extended.
NOINLINE long keep(long v) { return v ^ 1; }
NOINLINE long across_calls(const signed char *s, const short *h, const unsigned short *u, unsigned w) {
  int a = s[0], b = s[1], c = h[0], d = h[1], e = u[0], f = u[1];
  int g = (signed char)w, k = (short)w;
  long t = keep(a);
  t += keep(b) * 3;
  t += keep(c) * 5 + (long)a * d;
  t += keep(e) * 7 + (long)b * f;
  t += keep(g) * 11 + (long)c * k;
  return t + a + b + c + d + e + f + g + k;
}

int main(void) {
  static const signed char sc[] = {-128, -1, 0, 1, 127};
  static const unsigned char uc[] = {0, 1, 127, 128, 255};
  static const short sh[] = {-32768, -1, 0, 1, 32767};
  static const unsigned short us[] = {0, 1, 32767, 32768, 65535};
  static const unsigned words[] = {0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffff80u, 0x12345678u};
  for (int i = 0; i < 5; ++i)
    printf("%ld %ld %ld %ld\n", schar_at(sc, i), uchar_plus(uc + i), short_at(sh + i), ushort_at(us + i));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) printf("%ld ", word_sum(words[i], words[j]));
  printf("\n");
  for (int i = 0; i < 6; ++i) printf("%ld ", low_byte((int)words[i]));
  printf("\n");
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 6; ++j) printf("%ld\n", across_calls(sc + i, sh + i, us + i, words[j]));
  return 0;
}
