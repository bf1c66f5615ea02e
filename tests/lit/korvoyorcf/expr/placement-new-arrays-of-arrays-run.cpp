// A placement new of an array of arrays ("new (buf) int[2][3]", "new
// (pool) A[2][3]", a run-time first bound "new (buf) P[n][4]()"): it
// stopped with "placement new of arrays of arrays is not available yet".
// The storage, the elements' construction, the array cookie of a class
// with a destructor under a placement form other than (size_t, void*), the
// size asked of operator new[], and the matching placement operator
// delete[] when an element's constructor throws, as g++ makes them (-O0
// and -O2).
// REQUIRES: qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// EXCEPTIONS
#include <stdio.h>
#include <stddef.h>
void* operator new(size_t, void* p) throw() { return p; }
void* operator new[](size_t, void* p) throw() { return p; }
struct Pool { char* at; };
void* operator new[](size_t n, Pool& p) { printf("pool %d\n", (int)n); void* r = p.at; p.at += n; return r; }
void operator delete[](void*, Pool&) { printf("pool delete\n"); }
int made, throw_at = -1;
struct A { int x; A() : x(++made) { if (x == throw_at) throw x; } ~A() { printf("~A %d\n", x); } };
struct P { int v[2]; };
union { double d; char buf[256]; } store;
union { double d; char buf[256]; } store2;
int main() {
  int (*p)[3] = new (store.buf) int[2][3];
  for (int i = 0; i < 2; ++i) for (int j = 0; j < 3; ++j) p[i][j] = i * 10 + j;
  printf("%d %d %d\n", p[1][2], ((int*)store.buf)[4], (int)((char*)&p[1][0] - store.buf));
  A (*q)[2] = new (store.buf) A[2][2];
  printf("%d %d %d\n", q[0][0].x, q[1][1].x, (int)((char*)q - store.buf));
  int n = 3;
  P (*r)[4] = new (store.buf) P[n][4]();
  printf("%d\n", r[2][3].v[1]);
  Pool pool = { store2.buf };
  A (*s)[3] = new (pool) A[2][3];
  printf("%d %d\n", s[1][2].x, (int)((char*)s - store2.buf));
  double (*t)[2][2] = new (pool) double[n][2][2];
  t[2][1][1] = 1.5;
  printf("%g %d\n", t[2][1][1], (int)(pool.at - store2.buf));
  throw_at = made + 4;
  try {
    A (*u)[3] = new (pool) A[2][3];
    (void)u;
  } catch (int e) {
    printf("caught %d\n", e - throw_at);
  }
  return 0;
}
