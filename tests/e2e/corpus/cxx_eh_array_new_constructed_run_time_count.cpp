// Array new-expressions of class elements with an initializer list and
// a count known at run time: the listed elements from the list, the rest
// by the default constructor; a constructor that throws destroys the
// elements built before it (the listed ones too) and frees the storage;
// a count smaller than the list throws std::bad_array_new_length. Also
// arrays of arrays ("new T[2][3]{...}", "new T[k][2]{...}").
// EXCEPTIONS
#include <stdio.h>
#include <stdlib.h>

static int live = 0;
static int throw_at = -1;  // the default constructor throws when live reaches it

struct C {
  int v;
  C() : v(-1) {
    if (live == throw_at) throw 7;
    ++live;
  }
  C(int x) : v(x) {
    if (x == 99) throw 5;
    ++live;
  }
  C(const C& o) : v(o.v) { ++live; }
  ~C() {
    printf("~%d ", v);
    --live;
  }
  static void* operator new[](size_t n) {
    printf("[alloc %u] ", (unsigned)n);
    return malloc(n);
  }
  static void operator delete[](void* p) {
    printf("[free] ");
    free(p);
  }
};

// A default constructor but no destructor.
struct D {
  int v;
  D() : v(42) {}
  D(int x) : v(x) {}
};

// An aggregate with a member that has a constructor: the elements after
// the list are zeros with that member constructed.
struct A {
  int k;
  D d;
};

static int count_of(int n) { return n; }

template <class T>
T* made(int n) {
  return new T[n]{T(5), 6};
}

int main() {
  for (int n = 3; n <= 5; ++n) {
    C* c = new C[count_of(n)]{1, 2, 3};
    printf("n %d:", n);
    for (int i = 0; i < n; ++i) printf(" %d", c[i].v);
    printf(" live %d\n", live);
    delete[] c;
    printf("\n");
    D* d = new D[count_of(n)]{7};
    for (int i = 0; i < n; ++i) printf(" %d", d[i].v);
    printf("\n");
    delete[] d;
    A* a = new A[count_of(n)]{{1, 2}};
    for (int i = 0; i < n; ++i) printf(" %d/%d", a[i].k, a[i].d.v);
    printf("\n");
    delete[] a;
  }
  printf("live %d\n", live);
  try {
    C* c = new C[count_of(5)]{1, 99, 3};
    printf("no %d\n", c[0].v);
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  throw_at = 4;
  try {
    C* c = new C[count_of(6)]{1, 2, 3};
    printf("no %d\n", c[0].v);
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  throw_at = -1;
  try {
    // (Of a class without its own allocation function: g++ allocates and
    // frees before it throws, where the standard calls none.)
    D* d = new D[count_of(2)]{1, 2, 3};
    printf("no %d\n", d[0].v);
  } catch (...) {
    printf("short count live %d\n", live);
  }
  int(*m)[3] = new int[2][3]{{1, 2, 3}, {4, 5, 6}};
  printf("%d %d\n", m[0][2], m[1][0]);
  delete[] m;
  C(*cm)[3] = new C[2][3]{{1, 2, 3}, {4}};
  printf("%d %d %d live %d\n", cm[0][2].v, cm[1][0].v, cm[1][2].v, live);
  delete[] cm;
  printf("\n");
  int k = count_of(3);
  C(*cr)[2] = new C[k][2]{{1, 2}, {3}};
  printf("%d %d %d live %d\n", cr[0][1].v, cr[1][0].v, cr[2][1].v, live);
  delete[] cr;
  printf("\n");
  int(*ir)[2] = new int[k][2]{{1, 2}, {3}};
  printf("%d %d %d\n", ir[0][1], ir[1][0], ir[2][1]);
  delete[] ir;
  C* t = made<C>(k);
  printf("%d %d %d live %d\n", t[0].v, t[1].v, t[2].v, live);
  delete[] t;
  printf("\n");
  int(*iz)[3] = new int[k][3]();
  printf("%d %d\n", iz[0][0], iz[2][2]);
  delete[] iz;
  C(*cz)[2] = new C[k][2]();
  printf("%d %d live %d\n", cz[0][0].v, cz[2][1].v, live);
  delete[] cz;
  printf("\nlive %d\n", live);
  return 0;
}
