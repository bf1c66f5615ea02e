// Copy removal under -Xsched does not read a global past a write of the
// register it shares with another global (edge colouring gives one
// register to a value that dies in a block and one made there): the write
// moves below the last read when nothing depends on it, else the copy
// stays. Before, the renamed read made the local allocator spill the
// shared register to the stack and reload it. The results are diffed with
// the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xsched=1" "-O1 -Xsched=2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// The SSA optimiser now reads slow->next once where the ways meet (the
// reload at the join went); -tc57 keeps that load so that the write to
// move is still there.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc57 -tt17,2 -s %t/b.s %s > %t/trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/trace

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xsched=1: same
// RAN-NEXT: -O1 -Xsched=2: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

// The loaded value and the clamped result share a register; the second
// test reads the loaded one where it is, without a frame.
// CHECK-LABEL: .clamp:
// CHECK-NOT:   (%sp)
// CHECK:       ..L.{{[0-9]+}}:
// CHECK-NEXT:  lfs [[X:%f[0-9]+]],0(
// CHECK-NEXT:  fcmpu 0,[[X]],
// CHECK:       ..L.{{[0-9]+}}:
// CHECK-NEXT:  fcmpu 0,[[X]],
// CHECK-NOT:   (%sp)
// CHECK:       bclr
NOINLINE void clamp(float *z, int n) {
  for (int i = 0; i < n; i++) z[i] = z[i] > 100.0f ? 100.0f : (z[i] < -100.0f ? -100.0f : z[i]);
}

// slow = slow->next: the write of the new slow moves below the load
// through the old one, and the pointer is not stored to the stack.
// CHECK-LABEL: .sort:
// CHECK-NOT:   stw {{.*}}(%sp)
// CHECK:       bclr
// TRACE:       moved the write of TN{{[0-9]+}} below the last read of TN{{[0-9]+}}.
struct node { int value; struct node *next; };
static struct node *merge(struct node *a, struct node *b) {
  struct node head, *t = &head;
  while (a && b) {
    if (a->value <= b->value) { t->next = a; a = a->next; }
    else { t->next = b; b = b->next; }
    t = t->next;
  }
  t->next = a ? a : b;
  return head.next;
}
NOINLINE struct node *sort(struct node *h) {
  struct node *slow, *fast, *mid;
  if (!h || !h->next) return h;
  slow = h; fast = h->next;
  while (fast && fast->next) { slow = slow->next; fast = fast->next->next; }
  mid = slow->next;
  slow->next = 0;
  return merge(sort(h), sort(mid));
}

// The loaded value is read again after the result is made from it.
NOINLINE float clamp_sum(float *z, int n) {
  float s = 0;
  for (int i = 0; i < n; i++) {
    float x = z[i], r = x > 100.0f ? 100.0f : (x < -100.0f ? -100.0f : x);
    z[i] = r;
    s += x * r;
  }
  return s;
}

NOINLINE double dclamp(double *z, int n) {
  double m = 0;
  for (int i = 0; i < n; i++) {
    double x = z[i], r = x > 1e3 ? 1e3 : (x < -1e3 ? -1e3 : x);
    z[i] = r;
    if (x > m) m = x;
  }
  return m;
}

int main(void) {
  float z[9] = {-1e4f, -100.0f, -99.5f, 0.0f, 3.25f, 100.0f, 100.5f, 7e5f, -0.0f};
  double d[6] = {-5e3, -1e3, 2.5, 999.0, 1e3, 4e4};
  clamp(z, 9);
  for (int i = 0; i < 9; i++) printf("%g ", z[i]);
  printf("\n");
  float w[5] = {250.0f, -250.0f, 50.0f, -50.0f, 100.0f};
  printf("%g\n", clamp_sum(w, 5));
  printf("%g %g %g\n", dclamp(d, 6), d[0], d[5]);
  struct node n[9];
  for (int len = 1; len <= 9; len++) {
    for (int i = 0; i < len; i++) { n[i].value = (i * 7) % 5 - i; n[i].next = i + 1 < len ? &n[i + 1] : 0; }
    for (struct node *p = sort(n); p; p = p->next) printf("%d ", p->value);
    printf("\n");
  }
  return 0;
}
