// A pointer stepped by a small literal whose next value is zero-extended
// in every iteration (p++ of a pointer read after the loop) keeps no
// extension inside the loop once its accesses, made in every iteration,
// all go through the pointer or all through its next value (186): a walk
// that crossed 4 GiB would first have accessed the unmapped lowest
// addresses. Its other uses in the loop read the low word only (a store
// of the pointer, a compare); a read after the loop reads one extension
// made on the way out (the last step is never accessed), also where an
// early exit joins the loop's own exit. A conversion of the pointer to a
// wider integer in the loop extends what it reads itself. The programs
// print what the reference prints, with the step on and off.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x110 -s %t/on.s %s > %t/opt
// RUN: FileCheck --check-prefix=OPT %s < %t/opt
// RUN: FileCheck %s < %t/on.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1" "-O2 -Xopt_disable=186"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2 -Xopt_disable=186: same

#include <stdint.h>
#include <stdio.h>
#define NOINLINE __attribute__((noinline))
static int a[50];
static char buf[64];
static short h[40];

// Accessed through the pointer itself; returned.
NOINLINE int *scale(int *p, int n, int k) {
  for (int i = 0; i < n; i++) {
    *p = *p * k;
    p++;
  }
  return p;
}
// OPT: opt: {{.*}} scale/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// The store takes over the step (stwu); the pointer, one access behind,
// is put right on the way out.
// CHECK-LABEL: .scale:
// CHECK:     ..L.[[L1:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       stwu {{%r[0-9]+}},4(%r3)
// CHECK-NEXT:  bdnz 0, ..L.[[L1]]
// CHECK-NEXT:  addi %r3,%r3,4
// CHECK-NEXT:  rldicl %r3,%r3,0,32

// Two pointers, the stored one returned (read through a copy).
NOINLINE char *copy(char *d, const char *s, int n) {
  for (int i = 0; i < n; i++) *d++ = *s++;
  return d;
}
// OPT: opt: {{.*}} copy/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// OPT: opt: {{.*}} copy/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// CHECK-LABEL: .copy:
// CHECK:     ..L.[[L2:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       bdnz 0, ..L.[[L2]]
// CHECK-NEXT:  rldicl %r3,%r3,0,32

// Stepping down.
NOINLINE short *down(short *p, int n) {
  for (int i = 0; i < n; i++) {
    *p += i;
    p--;
  }
  return p;
}
// OPT: opt: {{.*}} down/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// CHECK-LABEL: .down:
// CHECK:     ..L.[[L3:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       addi %r3,%r3,-2
// CHECK-NEXT:  bdnz 0, ..L.[[L3]]
// CHECK-NEXT:  rldicl %r3,%r3,0,32

// A loop that is no count loop.
NOINLINE const char *skip(const char *s) {
  while (*s == ' ') s++;
  return s;
}
// CHECK-LABEL: .skip:
// CHECK:     ..L.[[L4:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       beq 0, ..L.[[L4]]
// CHECK-NEXT:  rldicl %r3,%r3,0,32

// An early exit into the loop's exit: one extension after the join.
NOINLINE int *early(int *p, int n) {
  for (int i = 0; i < n; i++) {
    if (*p < 0) break;
    *p += 1;
    p++;
  }
  return p;
}
// CHECK-LABEL: .early:
// CHECK:     ..L.[[L5:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       bdnz 0, ..L.[[L5]]
// CHECK-NEXT: ..L.{{[0-9]+}}:
// CHECK-NEXT:  rldicl %r3,%r3,0,32

// The pointer itself stored (its low word) in every iteration.
NOINLINE int **store(int *p, int n, int **out) {
  for (int i = 0; i < n; i++) {
    *p += 2;
    out[i] = p;
    p++;
  }
  return out;
}
// CHECK-LABEL: .store:
// CHECK:     ..L.[[L6:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       bdnz 0, ..L.[[L6]]

// The pointer's bits converted to a 64-bit integer in the loop: the
// conversion's own extension (rldicl, srdi) is what remains there.
NOINLINE unsigned long long wide(int *p, int n) {
  unsigned long long t = 0;
  for (int i = 0; i < n; i++) {
    t += *p;
    t += (unsigned long long)(uintptr_t)p >> 2;
    p++;
  }
  return t + (uintptr_t)p;
}
// OPT: opt: {{.*}} wide/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// CHECK-LABEL: .wide:
// CHECK:     ..L.[[L7:[0-9]+]]:
// CHECK-NEXT:  rldicl [[W:%r[0-9]+]],%r3,0,32
// CHECK-NOT:   rldicl
// CHECK:       srdi {{%r[0-9]+}},[[W]],2
// CHECK-NOT:   rldicl
// CHECK:       bdnz 0, ..L.[[L7]]
// CHECK-NEXT: ..L.{{[0-9]+}}:
// CHECK-NEXT:  rldicl %r3,%r3,0,32

int main(void) {
  for (int i = 0; i < 50; i++) a[i] = i - 3;
  printf("%d\n", (int)(scale(a + 1, 20, 3) - a));
  const char *src = "   hello world, this is a string";
  printf("%d %s\n", (int)(copy(buf, src, 20) - buf), buf);
  for (int i = 0; i < 40; i++) h[i] = i;
  printf("%d %d\n", (int)(down(h + 30, 10) - h), h[25]);
  printf("%d %d\n", (int)(skip(src) - src), (int)(skip(src + 3) - src));
  a[30] = -1;
  printf("%d %d %d\n", (int)(early(a + 22, 20) - a), (int)(early(a + 31, 0) - a), (int)(early(a + 40, 5) - a));
  int *o[8];
  store(a, 8, o);
  printf("%d %d\n", (int)(o[7] - a), a[7]);
  printf("%llu\n", wide(a, 40) - ((uintptr_t)a >> 2) * 40 - (uintptr_t)a);
  return 0;
}
