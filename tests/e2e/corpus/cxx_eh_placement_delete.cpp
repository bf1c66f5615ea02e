// EXCEPTIONS
// Placement new whose constructor throws: the matching placement operator
// delete (global, or the class's) is called with the same placement
// arguments, evaluated once; no call when the constructor succeeds. A
// temporary a placement argument makes is destroyed after that call.
#include <stdio.h>
#include <stdlib.h>
struct Pool {
  int id;
  int live;
};
void* operator new(__SIZE_TYPE__ n, Pool& pool, int tag) {
  printf("new %d tag %d\n", pool.id, tag);
  ++pool.live;
  return malloc(n);
}
void operator delete(void* p, Pool& pool, int tag) {
  printf("placement delete %d tag %d\n", pool.id, tag);
  --pool.live;
  free(p);
}
struct A {
  int v;
  A(int x) : v(x) {
    printf("A(%d)\n", x);
    if (x < 0) throw x;
  }
  ~A() { printf("~A %d\n", v); }
};
struct B {
  int w;
  B(int x);
  static void* operator new(__SIZE_TYPE__ n, int k) {
    printf("B new %d\n", k);
    return malloc(n);
  }
  static void operator delete(void* p, int k) {
    printf("B delete %d\n", k);
    free(p);
  }
};
B::B(int x) : w(x) {
  if (x) throw x;
}
struct Name {
  int n;
  Name(int x) : n(x) {}
  ~Name() { printf("~Name %d\n", n); }
};
void* operator new(__SIZE_TYPE__ n, const Name& name) {
  printf("new %d\n", name.n);
  return malloc(n);
}
void operator delete(void* p, const Name& name) {
  printf("placement delete %d\n", name.n);
  free(p);
}
int counter;
int next() { return ++counter; }
int main() {
  Pool pool = {7, 0};
  A* a = new (pool, next()) A(1);
  printf("a %d live %d\n", a->v, pool.live);
  try {
    new (pool, next()) A(-2);
  } catch (int e) {
    printf("caught %d live %d\n", e, pool.live);
  }
  try {
    new (next()) B(3);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  B* b = new (next()) B(0);
  printf("b %d\n", b->w);
  try {
    new (Name(8)) A(-9);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  printf("counter %d\n", counter);
  return 0;
}
