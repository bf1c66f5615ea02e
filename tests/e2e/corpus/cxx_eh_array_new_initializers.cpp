// Array new-expressions with initializer lists whose elements throw: the
// elements built before are destroyed, newest first, and the storage goes
// back through the class's operator delete[]; a complete array is deleted
// as a whole.
// EXCEPTIONS
#include <stdio.h>
#include <stdlib.h>

static int live;

struct A {
  int v;
  A(int x) : v(x) {
    if (x < 0) throw x;
    ++live;
    printf("A(%d)\n", v);
  }
  ~A() {
    --live;
    printf("~A(%d)\n", v);
  }
  static void* operator new[](size_t size) {
    printf("new[] %u\n", (unsigned)size);
    return malloc(size);
  }
  static void operator delete[](void* p) {
    printf("delete[]\n");
    free(p);
  }
};

struct Plain {
  int v;
  static void* operator new[](size_t size) {
    printf("Plain new[] %u\n", (unsigned)size);
    return malloc(size);
  }
  static void operator delete[](void* p) {
    printf("Plain delete[]\n");
    free(p);
  }
};

// Value-initialized by an implicit constructor whose member throws on the
// third element.
static int made;
struct Counted {
  int k;
  Counted() : k(++made) {
    if (k == 3) throw 300;
  }
};
struct Zeroed {
  Counted c;
  int z;
  ~Zeroed() { printf("~Zeroed %d %d\n", c.k, z); }
  static void* operator new[](size_t size) {
    printf("Zeroed new[] %u\n", (unsigned)size);
    return malloc(size);
  }
  static void operator delete[](void* p) {
    printf("Zeroed delete[]\n");
    free(p);
  }
};

static int value(int x) {
  if (x < 0) throw x;
  return x;
}

int main() {
  A* a = new A[3]{A(1), A(2), A(3)};
  printf("%d %d %d live %d\n", a[0].v, a[1].v, a[2].v, live);
  delete[] a;
  try {
    a = new A[4]{A(4), A(5), A(-6), A(7)};
    printf("not reached\n");
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  try {
    a = new A[2]{A(-8), A(9)};
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  Plain* p = new Plain[3]{{value(10)}, {value(11)}};
  printf("%d %d %d\n", p[0].v, p[1].v, p[2].v);
  delete[] p;
  try {
    p = new Plain[2]{{value(12)}, {value(-13)}};
  } catch (int e) {
    printf("caught %d\n", e);
  }
  Zeroed* zs = new Zeroed[2]();
  printf("%d %d %d\n", zs[0].c.k, zs[1].c.k, zs[1].z);
  delete[] zs;
  try {
    zs = new Zeroed[4]();
  } catch (int e) {
    printf("caught %d\n", e);
  }
  printf("live %d\n", live);
  return 0;
}
