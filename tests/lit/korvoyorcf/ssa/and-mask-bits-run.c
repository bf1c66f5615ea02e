// A value masked by a literal of 0 or more (v & 0xff, an index into a
// table) needs only the bits the literal keeps: the sign extension made
// for v goes (122) and the byte index reads v's register as loaded.  A
// literal with the sign bit set keeps v's upper bits, so there the
// extension stays (v & -256 read as a long long).  Disabled, the loop
// keeps an extsw.  The program prints what the reference build prints,
// for words with the sign bit set and clear.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=122 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=122"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=122: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

static unsigned char box[256];

// CHECK-LABEL: {{^}}.substitute:
// CHECK:       mtctr
// CHECK:       ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:   extsw
// CHECK:       bdnz 0, ..L.[[LOOP]]
// OFF-LABEL:   {{^}}.substitute:
// OFF:         ..L.[[LOOP:[0-9]+]]:
// OFF:         extsw
// OFF:         bdnz 0, ..L.[[LOOP]]
NOINLINE void substitute(unsigned *w, int n) {
  for (int i = 0; i < n; i++) {
    unsigned v = w[i];
    w[i] = (unsigned)box[v & 0xff] | (unsigned)box[(v >> 8) & 0xff] << 8 | (unsigned)box[v >> 24] << 24;
  }
}

// A signed word: its low byte and its low 15 bits as indexes, and the
// whole register of v & -256 (the extension is needed there).
NOINLINE long long mixed(const int *w, int n) {
  long long s = 0;
  for (int i = 0; i < n; i++) {
    int v = w[i];
    s += box[v & 0xff] + box[(v & 0x7fff) >> 7];
    s += (long long)(v & -256);
  }
  return s;
}

int main(void) {
  for (int i = 0; i < 256; i++) box[i] = (unsigned char)(i * 167 + 13);
  unsigned w[6] = {0x12345678u, 0xfedcba98u, 0x80000000u, 0x7fffffffu, 0xffu, 0x80ff00ffu};
  int s[6] = {-1, -256, 255, -32768, 0x7fffffff, (int)0x80000001u};
  printf("%lld\n", mixed(s, 6));
  substitute(w, 6);
  for (int i = 0; i < 6; i++) printf("%08x\n", w[i]);
  return 0;
}
