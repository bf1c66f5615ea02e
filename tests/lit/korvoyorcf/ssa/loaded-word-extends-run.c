// A signed word loaded from memory is sign-extended by its load (lwa,
// lwax): an extension of it, or of a phi or copy of such loads, is
// redundant (18) and goes, so a chain of indexes walked across blocks,
// c = prev[c], keeps no extsw per step.  An unsigned word (lwz) has no such
// fact: its widening stays.  The programs print what the reference build
// prints, negative indexes and words above 2^31 among them.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// Without transformation 18 the extension stays in the loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=18 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1" "-Xreg=2 -Xmopt=1" "-O2 -Xopt_disable=18"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O2 -Xopt_disable=18: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

int prev_pos[16] = {-1, 0, 1, 0, 2, 4, 3, 6, 5, 8, 7, 9, 11, 10, 12, 13};
int head[4] = {15, 14, -1, 9};

// c is a phi of two loaded words (the head and the chain); the byte it
// indexes needs it in 64 bits, which its loads already give (the returned int
// is extended after the loop).
// CHECK-LABEL: {{^}}.match:
// CHECK-NOT:   extsw
// CHECK:       mulli {{%r[0-9]+}},{{%r[0-9]+}},100
// OFF-LABEL:   {{^}}.match:
// OFF:         extsw
// OFF:         mulli {{%r[0-9]+}},{{%r[0-9]+}},100
NOINLINE int match(const unsigned char *s, int i, int n, int h) {
  int c = head[h], tries = 16, best = 0, dist = 0;
  while (c >= 0 && i - c < 4096 && tries--) {
    int l = 0;
    while (i + l < n && l < 255 && s[c + l] == s[i + l]) l++;
    if (l > best) { best = l; dist = i - c; }
    c = prev_pos[c];
  }
  return best * 100 + dist;
}

// Negative loaded indexes walk back from the middle of a table.
int steps[8] = {-3, 2, -1, 4, -2, 1, 3, -4};
NOINLINE long long walk(const long long *mid, int n) {
  long long s = 0;
  int k = steps[0];
  for (int j = 0; j < n; j++) {
    s = s * 3 + mid[k];
    k = steps[k + 4];
  }
  return s;
}

// Unsigned words widen with zeros, whatever their top bit.
unsigned big[4] = {0xfffffff0u, 7u, 0x80000000u, 1u};
NOINLINE long long widen(int n) {
  long long s = 0;
  unsigned u = big[0];
  for (int j = 0; j < n; j++) {
    s += u;
    u = big[u & 3];
  }
  return s;
}

int main(void) {
  unsigned char s[16] = "abcabcabdabcabca";
  long long tab[9];
  for (int j = 0; j < 9; j++) tab[j] = j * 10 - 40;
  printf("%d %d %d %d\n", match(s, 15, 16, 0), match(s, 14, 16, 1), match(s, 9, 16, 3), match(s, 3, 16, 2));
  printf("%lld %lld\n", walk(tab + 4, 7), widen(6));
  return 0;
}
