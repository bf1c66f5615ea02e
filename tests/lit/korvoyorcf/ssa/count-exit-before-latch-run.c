// A loop whose latch tests no iterator (a compare of data) but which
// leaves it earlier, in a block every pass runs, on the test of an
// iterator against a known limit counts that test in the count register
// (64): the count is loaded before the loop and the exit is a bdz, the
// other exits stay compares. Near misses keep their compares: a limit
// known only at run time, a test that not every pass runs, a loop with a
// call, a count of one pass. Every result is diffed with the reference
// build, with the loops left at each of their exits.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=64" "-O2 -Xsched=0"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=64 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=64: same
// RAN-NEXT: -O2 -Xsched=0: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

static unsigned char buf[600];

// The match length of an LZ search: at most 255, within n, while equal.
// CHECK-LABEL: .match:
// CHECK:       addi [[C:%r[0-9]+]],0,255
// CHECK:       mtctr [[C]]
// CHECK:       bdz
// CHECK-NOT:   255
// CHECK:       bclr
// OFF-LABEL:   .match:
// OFF-NOT:     {{mtctr|bdz}}
// OFF:         bclr
NOINLINE int match(const unsigned char *s, int i, int c, int n) {
  int l = 0;
  while (i + l < n && l < 255 && s[c + l] == s[i + l]) l++;
  return l;
}

// A down-counting test, unsigned: 40 passes at most.
// CHECK-LABEL: .scan_down:
// CHECK:       mtctr
// CHECK:       bdz
// CHECK:       bclr
NOINLINE unsigned scan_down(const unsigned char *s, unsigned char x) {
  unsigned k = 40;
  while (--k > 0u && s[k] != x) {}
  return k;
}

// Near misses.
// CHECK-LABEL: .to_limit:
// CHECK-NOT:   {{mtctr|bdz}}
// CHECK:       bclr
NOINLINE int to_limit(const unsigned char *s, int lim) {
  int l = 0;
  while (l < lim && s[l] != 0 && s[l + 1] != 7) l++;
  return l;
}
// CHECK-LABEL: .not_every_pass:
// CHECK-NOT:   {{mtctr|bdz}}
// CHECK:       bclr
NOINLINE int not_every_pass(const unsigned char *s) {
  int l = 0, t = 0;
  for (;;) {
    if (s[l] & 1) {
      if (l >= 100) break;
      t += 3;
    }
    l++;
    if (s[l] == 9) break;
  }
  return l + t;
}
static volatile int calls;
NOINLINE void touch(void) { calls++; }
// CHECK-LABEL: .with_call:
// CHECK-NOT:   {{mtctr|bdz}}
// CHECK:       bclr
NOINLINE int with_call(const unsigned char *s) {
  int l = 0;
  while (l < 50 && s[l] != 9) {
    touch();
    l++;
  }
  return l;
}
// CHECK-LABEL: .one_pass:
// CHECK-NOT:   {{mtctr|bdz}}
// CHECK:       bclr
NOINLINE int one_pass(const unsigned char *s) {
  int l = 0;
  while (l < 1 && s[l] == s[l + 1]) l++;
  return l;
}

int main(void) {
  for (int i = 0; i < 600; i++) buf[i] = (unsigned char)(i % 300 < 280 ? 'a' : i);
  // Left by the count (255), by n, by a difference, at once.
  printf("%d %d %d %d %d\n", match(buf, 10, 0, 600), match(buf, 10, 0, 100), match(buf, 250, 0, 600),
         match(buf, 0, 280, 600), match(buf, 590, 589, 600));
  buf[17] = 5;
  printf("%u %u %u\n", scan_down(buf, 5), scan_down(buf, 'a'), scan_down(buf, 3));
  buf[17] = 'a';
  buf[33] = 0;
  printf("%d %d %d\n", to_limit(buf, 10), to_limit(buf, 100), to_limit(buf, -3));
  buf[33] = 'a';
  unsigned char odd[200];
  for (int i = 0; i < 200; i++) odd[i] = (unsigned char)(i % 7 == 3 ? 9 : i % 5 == 0 ? 1 : 2);
  printf("%d %d\n", not_every_pass(odd), not_every_pass(odd + 4));
  printf("%d %d %d\n", with_call(odd), with_call(buf), calls);
  printf("%d %d\n", one_pass(buf), one_pass(odd));
  return 0;
}
