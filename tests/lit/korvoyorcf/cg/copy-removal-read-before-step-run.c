// A copy of a value that is stepped before the copy is read (v[i++],
// *p++, k-- > 3: the old value copied, the step and its extension, then
// the load, the scaling or the compare through the copy) goes: the read
// moves up to the copy when only plain operations stand between and none
// of them writes what it reads or reads what it writes, and then reads the
// value itself, before its step.  A read of the new value beside the old
// (v[i++] * i) is left after the step.  The results are diffed with the
// reference build at the levels that bind registers differently.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-Xreg=2 -Xmopt=1" "-O1 -Xreg=2" "-O2" "-O3" "-O2 -Xsched=2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xreg=2 -Xmopt=1 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// Without copy removal after binding (-tc33) the copies stay.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xreg=2 -Xmopt=1 -tc33 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s

// RAN: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O1 -Xreg=2: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xsched=2: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

// CHECK-LABEL: {{^}}.sum_bytes:
// CHECK:       ..L.{{[0-9]+}}:
// CHECK-NEXT:  lbzx	%r{{[0-9]+}},%r3,%r[[PC:[0-9]+]]
// CHECK-NEXT:  addi	%r[[PC]],%r[[PC]],1
// CHECK-NOT:   {{^}}	or	
// CHECK:       bdnz
// OFF-LABEL:   {{^}}.sum_bytes:
// OFF:         ..L.{{[0-9]+}}:
// OFF-NEXT:    {{^}}	or	
NOINLINE int sum_bytes(const unsigned char *code, int n) {
  int pc = 0, s = 0;
  while (pc < n) s += code[pc++];
  return s;
}

// CHECK-LABEL: {{^}}.mixed:
// CHECK:       ..L.{{[0-9]+}}:
// CHECK-NEXT:  sldi	%r[[T:[0-9]+]],%r[[I:[0-9]+]],2
// CHECK-NEXT:  addi	%r[[I]],%r[[I]],1
// CHECK:       mullw	%r{{[0-9]+}},%r{{[0-9]+}},%r[[I]]
NOINLINE int mixed(const int *v, int n) {
  int i = 0, s = 0;
  while (i < n) s += v[i++] * i;
  return s;
}

// Two indexes stepped in one statement.
// CHECK-LABEL: {{^}}.copy_words:
// CHECK:       ..L.{{[0-9]+}}:
// CHECK-NOT:   {{^}}	or	
// CHECK:       bdnz
NOINLINE void copy_words(int *d, const int *s, int n) {
  int i = 0, j = 0;
  while (j < n) d[i++] = s[j++];
}

// CHECK-LABEL: {{^}}.count_down:
// CHECK:       ..L.{{[0-9]+}}:
// CHECK-NOT:   {{^}}	or	
// CHECK:       cmpwi	0,%r[[K:[0-9]+]],3
// CHECK-NEXT:  addi	%r[[K]],%r[[K]],-1
NOINLINE int count_down(int k, int *log) {
  int m = 0;
  while (k-- > 3) log[m++] = k;
  return m;
}

// CHECK-LABEL: {{^}}.walk:
// CHECK:       ..L.{{[0-9]+}}:
// CHECK-NOT:   {{^}}	or	
// CHECK:       bdnz
NOINLINE long walk(const long *p, const long *end) {
  long s = 0;
  while (p < end) s ^= *p++;
  return s;
}

int main(void) {
  unsigned char code[9] = {1, 2, 3, 250, 251, 7, 0, 9, 128};
  int v[6] = {3, -4, 5, 6, -7, 8}, d[6] = {0}, log[16];
  long w[4] = {0x1234, -77, 0x10001, 5};
  printf("%d %d\n", sum_bytes(code, 9), sum_bytes(code, 0));
  printf("%d\n", mixed(v, 6));
  copy_words(d, v, 6);
  for (int i = 0; i < 6; i++) printf("%d ", d[i]);
  int m = count_down(9, log);
  printf("| %d:", m);
  for (int i = 0; i < m; i++) printf(" %d", log[i]);
  printf("\n%ld\n", walk(w, w + 4));
  return 0;
}
