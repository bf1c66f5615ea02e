// An equality test of two signed bytes loaded from memory, or of one and
// a literal, compares the zero-extended values the loads leave in their
// registers (167): the extsb in front of the compare goes. Bytes on both
// sides of the sign bit, literals at the ends of the byte range and past
// them (halfwords, loaded by lha, beside them); near misses keep the
// extension: a signed byte against an unsigned one, a byte made from an
// int, an ordering compare. Every result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=167"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=167: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE int same_bytes(const char *a, const char *b) { return *a == *b ? 1 : 2; }
// OPT-DAG: same_bytes{{.*}}[167:compare extend removed
// ASM-LABEL: .same_bytes:
// ASM-NOT: extsb
// ASM: cmpw
// ASM: bclr

NOINLINE int same_halves(const short *a, const short *b) { return *a != *b ? 1 : 2; }

#define IS(name, T, c) \
  NOINLINE int name(const T *p) { return *p == (c) ? 1 : 2; }
IS(byte_minus1, signed char, -1)
IS(byte_min, signed char, -128)
IS(byte_max, signed char, 127)
IS(byte_200, signed char, 200)
IS(byte_minus129, signed char, -129)
IS(half_minus1, short, -1)
IS(half_max, short, 32767)
IS(half_min, short, -32768)
IS(half_40000, short, 40000)
// OPT-DAG: byte_minus1{{.*}}[167:compare extend removed
// OPT-DAG: byte_min{{.*}}[167:compare extend removed
// ASM-LABEL: .byte_minus1:
// ASM-NOT: extsb
// ASM: cmpwi {{.*}},255
// ASM: bclr

// Near misses: the extension stays or the answer does not change.
NOINLINE int signed_unsigned(const signed char *a, const unsigned char *b) { return *a == *b ? 1 : 2; }
NOINLINE int from_int(int x, const char *b) { return (char)x == *b ? 1 : 2; }
NOINLINE int ordered(const char *a, const char *b) { return *a < *b ? 1 : 2; }
// ASM-LABEL: .signed_unsigned:
// ASM: extsb
// ASM: bclr
// ASM-LABEL: .from_int:
// ASM: extsb
// ASM: bclr
// ASM-LABEL: .ordered:
// ASM: extsb
// ASM: bclr

// A search loop: its test and its terminator both on signed bytes.
NOINLINE int find(const char *s, char c) {
  for (int i = 0; s[i]; i++)
    if (s[i] == c) return i;
  return -1;
}

int main(void) {
  static const signed char bytes[] = {0, 1, 127, -128, -127, -1, 100, -100};
  static const unsigned char ubytes[] = {0, 1, 127, 128, 129, 255, 100, 156};
  static const short halves[] = {0, 1, 32767, -32768, -1, 255, -256, 12345};
  unsigned h = 0;
  for (int i = 0; i < 8; i++) {
    const char *ci = (const char *)&bytes[i];
    for (int j = 0; j < 8; j++) {
      h = h * 3 + (unsigned)same_bytes(ci, (const char *)&bytes[j]);
      h = h * 3 + (unsigned)same_halves(&halves[i], &halves[j]);
      h = h * 3 + (unsigned)signed_unsigned(&bytes[i], &ubytes[j]);
      h = h * 3 + (unsigned)from_int(bytes[i] + 256 * j, (const char *)&bytes[j]);
      h = h * 3 + (unsigned)ordered(ci, (const char *)&bytes[j]);
    }
    const signed char *b = &bytes[i];
    const short *s = &halves[i];
    printf("%d: %d %d %d %d %d  %d %d %d %d\n", i, byte_minus1(b), byte_min(b), byte_max(b), byte_200(b),
           byte_minus129(b), half_minus1(s), half_max(s), half_min(s), half_40000(s));
  }
  static const char text[] = {'a', 'b', (char)0xe9, (char)0x80, 'z', (char)0xff, 0};
  for (int k = 0; k < 7; k++) printf("find %d: %d\n", k, find(text, text[k]));
  printf("find -1: %d, find 0x7f: %d\n", find(text, (char)-1), find(text, 0x7f));
  printf("hash %u\n", h);
  return 0;
}
