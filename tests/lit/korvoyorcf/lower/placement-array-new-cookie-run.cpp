// Array new of a class with a destructor through a placement allocation
// function other than the reserved one asks it for the elements and a
// cookie, stores the count in the cookie and places the elements after it,
// as g++ does (it stopped: "placement new of arrays of classes with
// destructors through this allocation function"). A constructor that
// throws destroys the elements built and calls the matching placement
// delete with the storage and the placement arguments; with none, nothing
// is given back. The reserved form still places the elements without a
// cookie. Elements with a constructor and no destructor get no cookie;
// one that throws calls the placement delete too (WRONG CODE: it was not
// called). The offsets, sizes and counts printed are g++'s, at -O0 and -O2.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -O2 -static -fsigned-char -w %s -o %t/gxx2 && qemu-ppc %t/gxx2 > %t/gxx2.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx2.out %t/ours2.out
// EXCEPTIONS
#include <stddef.h>
#include <stdio.h>
inline void* operator new[](size_t, void* p) noexcept { return p; }

static double storage[16];
static char* const buf = reinterpret_cast<char*>(storage);

struct Place {};
struct Other {};
void* operator new[](size_t n, Place, void* p) {
  printf("new[] %u at +%d\n", (unsigned)n, (int)(static_cast<char*>(p) - buf));
  return p;
}
void operator delete[](void* p, Place, void*) { printf("placement delete[] +%d\n", (int)(static_cast<char*>(p) - buf)); }
void* operator new[](size_t n, Other, int at) {
  printf("other new[] %u\n", (unsigned)n);
  return buf + at;
}

static int made;
static int fail_at = -1;
struct T {
  int v;
  T() : v(++made) {
    if (v == fail_at) throw v;
    printf("T %d\n", v);
  }
  T(int x) : v(x) { printf("T(%d)\n", v); }
  ~T() { printf("~T %d\n", v); }
};
// A constructor and no destructor.
struct W {
  int v;
  W() : v(++made) {
    if (v == fail_at) throw v;
  }
};
// A destructor and no constructor of its own.
struct U {
  short s;
  ~U() { printf("~U %d\n", s); }
};

int off(const void* p) { return (int)(static_cast<const char*>(p) - buf); }
unsigned count_before(const void* p) { return (unsigned)static_cast<const size_t*>(p)[-1]; }

template <class E>
void destroy(E* p) {
  for (unsigned i = count_before(p); i > 0; --i) p[i - 1].~E();
}

int main(int argc, char**) {
  T* a = new (Place(), buf + 8) T[3];
  printf("a +%d count %u v %d %d %d\n", off(a), count_before(a), a[0].v, a[1].v, a[2].v);
  destroy(a);
  int n = argc + 1;
  T* b = new (Place(), buf) T[n];
  printf("b +%d count %u\n", off(b), count_before(b));
  destroy(b);
  T* c = new (Place(), buf) T[2]{T(40), T(41)};
  printf("c +%d count %u\n", off(c), count_before(c));
  destroy(c);
  T* d = new (Place(), buf) T[n + 1]{T(50)};
  printf("d +%d count %u v %d %d\n", off(d), count_before(d), d[0].v, d[2].v);
  destroy(d);
  U* u = new (Other(), 16) U[4]();
  printf("u +%d count %u s %d\n", off(u), count_before(u), u[3].s);
  destroy(u);
  T* r = new (buf + 8) T[2];
  printf("reserved +%d\n", off(r));
  r[1].~T();
  r[0].~T();
  W* w = new (Place(), buf + 4) W[3];
  printf("w +%d v %d %d\n", off(w), w[0].v, w[2].v);
  fail_at = made + 2;
  try {
    new (Place(), buf + 4) W[n + 1];
  } catch (int e) {
    printf("caught %d\n", e);
  }
  fail_at = made + 2;
  try {
    new (Place(), buf) T[3];
  } catch (int e) {
    printf("caught %d\n", e);
  }
  fail_at = made + 3;
  try {
    new (Other(), 0) T[n + 2];
  } catch (int e) {
    printf("caught %d\n", e);
  }
  return 0;
}
