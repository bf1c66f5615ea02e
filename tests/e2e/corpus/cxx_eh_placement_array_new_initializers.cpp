// EXCEPTIONS
// Placement new of arrays with initializers: braced lists (shorter than
// the count, of a run-time count), value-initialization, a placement
// function of the program's own; an element that throws destroys those
// built and calls the matching placement operator delete[] (none for the
// reserved form: the buffer is not freed).
#include <stdio.h>
typedef decltype(sizeof 0) size_t;
inline void* operator new[](size_t, void* p) noexcept { return p; }
inline void operator delete[](void*, void*) noexcept {}
struct Arena { char buf[256]; size_t used; };
static int frees;
void* operator new[](size_t n, Arena& a) { void* p = a.buf + a.used; a.used += n; printf("arena %u\n", (unsigned)n); return p; }
void operator delete[](void*, Arena&) { ++frees; printf("arena free\n"); }
struct P { int a, b; };
static int made, gone;
struct D { int v; D(int x) : v(x) { if (x == 99) throw 7; ++made; } ~D() { ++gone; } };
struct T { int v; T(int x) : v(x) { if (x == 99) throw 8; } };
static int base() { static int k; return ++k; }
int main() {
  alignas(8) static char buf[128];
  int* q = new (buf) int[4]{1, 2, 3};
  printf("%d %d %d %d\n", q[0], q[1], q[2], q[3]);
  P* p = new (buf) P[2]{{1, 2}, {3, 4}};
  printf("%d %d %d %d\n", p[0].a, p[0].b, p[1].a, p[1].b);
  double* d = new (buf) double[3]();
  printf("%g %g\n", d[0], d[2]);
  int n = 5;
  int* r = new (buf) int[n]{7, 8};
  printf("%d %d %d %d\n", r[0], r[1], r[2], r[4]);
  Arena a = {};
  int* s = new (a) int[3]{base(), base(), base()};
  printf("%d %d %d used %u\n", s[0], s[1], s[2], (unsigned)a.used);
  D* e = new (buf) D[3]{4, 5, 6};
  printf("%d %d %d made %d\n", e[0].v, e[1].v, e[2].v, made);
  for (int i = 0; i < 3; ++i) e[i].~D();
  try {
    D* f = new (buf) D[3]{1, 99, 2};
    printf("not reached %d\n", f[0].v);
  } catch (int x) {
    printf("caught %d made %d gone %d\n", x, made, gone);
  }
  try {
    T* t = new (a) T[3]{1, 99, 2};
    printf("not reached %d\n", t[0].v);
  } catch (int x) {
    printf("caught %d used %u\n", x, (unsigned)a.used);
  }
  printf("frees %d\n", frees);
  return 0;
}
