// A bound of an array type in an expression that throws: the bound's own
// temporaries are destroyed, and so is one the enclosing expression made
// before it (S(1), alive until the end of its full expression). g++ 12
// destroys S(2) but leaves S(1) undestroyed; the output checked here is
// the language's, with S(1) destroyed during unwinding.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
// CHECK:      dtor 2
// CHECK-NEXT: dtor 1
// CHECK-NEXT: 12
// CHECK-NEXT: dtor 2
// CHECK-NEXT: dtor 1
// CHECK-NEXT: caught -1
// EXCEPTIONS
extern "C" int printf(const char*, ...);
struct S {
  int v;
  S(int x) : v(x) {}
  S(const S& o) : v(o.v + 1) { printf("copy %d\n", v); }
  ~S() { printf("dtor %d\n", v); }
  int get() const { return v; }
};
int thr(int k) { if (k < 0) throw k; return k; }
int h(int k) {
  return (S(1).get(), (int)sizeof(short[S(2).get() * thr(k)]));
}
int main() {
  printf("%d\n", h(3));
  try { h(-1); } catch (int e) { printf("caught %d\n", e); }
  return 0;
}
