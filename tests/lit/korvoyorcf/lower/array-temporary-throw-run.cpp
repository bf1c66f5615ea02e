// An array temporary of aggregates bound to a reference: when a later
// element throws, the elements built are destroyed, newest first, and so
// is the temporary an element's reference member binds (after its
// element, as at the end of the reference's scope). g++ 12 destroys the
// elements but never that temporary, so the expected output is written
// here.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
struct N {
  int id;
  N(int i) : id(i) { printf("+%d\n", id); if (id == 99) throw id; }
  ~N() { printf("-%d\n", id); }
};
struct Pair { N n; const N &r; };
typedef Pair Pairs[2];
int main() {
  try {
    Pairs &&ps = {{N(14), N(15)}, {N(16), N(99)}};
    printf("body %d\n", ps[0].n.id);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  return 0;
}
// CHECK:      +14
// CHECK-NEXT: +15
// CHECK-NEXT: +16
// CHECK-NEXT: +99
// CHECK-NEXT: -16
// CHECK-NEXT: -14
// CHECK-NEXT: -15
// CHECK-NEXT: caught 99
