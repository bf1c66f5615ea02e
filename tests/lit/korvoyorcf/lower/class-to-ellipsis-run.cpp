// An object of a class that is not trivial for calls passed to "..." (an
// lvalue, a reference) is copied where the call is written, by its copy
// constructor: the callee reads the copy through its address (va_arg of
// the class pointer) and may change it; the caller destroys the copy at
// the end of the full expression. An object of a class copied bitwise
// but with a destructor passed to a parameter is a copy of its own too.
// The output is the GNU build's.
// EXCEPTIONS
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
#include <stdarg.h>
#include <stdio.h>
struct Own {
  char buf[8];
  char* p;
  Own(int k) : p(buf) { buf[0] = (char)('a' + k); buf[1] = 0; ++live; }
  Own(const Own& o) : p(buf) { buf[0] = o.p[0] + 1; buf[1] = 0; ++live; }
  ~Own() { --live; }
  static int live;
};
int Own::live;
struct Dtor { int v; ~Dtor() { ++gone; } static int gone; };
int Dtor::gone;
int varargs(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int r = 0;
  for (int i = 0; i < n; ++i) {
    Own* o = va_arg(ap, Own*);
    r = r * 100 + (o->p == o->buf) * 10 + (o->buf[0] - 'a');
    o->buf[0] = 'z';
  }
  va_end(ap);
  return r;
}
int take(Dtor d) { d.v += 1; return d.v; }
int main() {
  Own a(1);
  Own& r = a;
  int x = varargs(2, a, r);
  // CHECK: 1212 b 1
  printf("%d %s %d\n", x, a.buf, Own::live);
  Dtor d{5};
  int y = take(d);
  // CHECK: 6 5 1
  printf("%d %d %d\n", y, d.v, Dtor::gone);
  return 0;
}
