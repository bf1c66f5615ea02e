// A destructor's function try block: an exception out of its body
// destroys the bases and members before a handler is entered, whether the
// destructor may throw or is implicitly noexcept; a return in a handler
// then leaves without destroying them again, and a handler that ends
// rethrows (also through virtual bases and a deleting destructor).
// Values are g++ 12's.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>

struct L {
  const char *n;
  L(const char *s) : n(s) {}
  ~L() { printf("-%s\n", n); }
};
struct B {
  ~B() { printf("-B\n"); }
};
struct V {
  L v;
  V() : v("vbase") {}
};

// Implicitly noexcept: the handler must return.
struct Quiet {
  L l;
  Quiet() : l("quiet") {}
  ~Quiet() try {
    throw 1;
  } catch (int e) {
    printf("quiet handler %d\n", e);
    return;
  }
};

struct D : B {
  L l;
  int k;
  D(int x) : l("member"), k(x) {}
  ~D() noexcept(false) try {
    printf("body %d\n", k);
    if (k) throw k;
  } catch (int e) {
    L local("in handler");
    printf("handler %d\n", e);
    if (k == 2) return;
    if (k == 3) throw e * 10;
  }
};

struct Poly {
  virtual ~Poly() noexcept(false) {}
};
struct W : Poly, virtual V {
  L w;
  bool fail;
  W(bool f) : w("w"), fail(f) {}
  ~W() noexcept(false) try {
    if (fail) throw 7;
    printf("w body\n");
  } catch (int e) {
    printf("w handler %d\n", e);
    return;
  }
};

int main() {
  // CHECK: -quiet
  // CHECK-NEXT: quiet handler 1
  // CHECK-NEXT: after quiet
  { Quiet q; }
  printf("after quiet\n");
  // CHECK-NEXT: body 0
  // CHECK-NEXT: -member
  // CHECK-NEXT: -B
  { D d(0); }
  // CHECK-NEXT: body 2
  // CHECK-NEXT: -member
  // CHECK-NEXT: -B
  // CHECK-NEXT: handler 2
  // CHECK-NEXT: -in handler
  // CHECK-NEXT: after 2
  { D d(2); }
  printf("after 2\n");
  // CHECK-NEXT: body 1
  // CHECK-NEXT: -member
  // CHECK-NEXT: -B
  // CHECK-NEXT: handler 1
  // CHECK-NEXT: -in handler
  // CHECK-NEXT: rethrown 1
  try { D d(1); } catch (int e) { printf("rethrown %d\n", e); }
  // CHECK-NEXT: body 3
  // CHECK-NEXT: -member
  // CHECK-NEXT: -B
  // CHECK-NEXT: handler 3
  // CHECK-NEXT: -in handler
  // CHECK-NEXT: thrown 30
  try { D d(3); } catch (int e) { printf("thrown %d\n", e); }
  // CHECK-NEXT: -w
  // CHECK-NEXT: -vbase
  // CHECK-NEXT: w handler 7
  // CHECK-NEXT: deleted
  Poly *p = new W(true);
  delete p;
  printf("deleted\n");
  // CHECK-NEXT: w body
  // CHECK-NEXT: -w
  // CHECK-NEXT: -vbase
  // CHECK-NEXT: end
  { W w(false); }
  printf("end\n");
  return 0;
}
