// EXCEPTIONS
// Temporaries in throw expressions (a temporary, a returned object, a
// conditional, temporaries destroyed before the throw completes, a derived
// class) caught by value (copied, sliced, changed and rethrown), by
// reference after a rethrow, and temporaries of a full expression an
// exception leaves.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
  int get() const { return v; }
};
struct E : T {
  E(int x) : T(x + 1000) { printf("  +E\n"); }
  E(const E &o) : T(o) { printf("  +E copy\n"); }
  ~E() { printf("  -E\n"); }
};
static T make(int x) { return T(x); }
static int id(const T &t) { return t.v; }
static void f(int k) {
  switch (k) {
    case 0: throw T(1);
    case 1: throw make(2);
    case 2: { T local(3); throw local; }
    case 3: throw T(id(T(4)) + 1);
    case 4: throw E(6);
    case 5: { const T &r = T(7); throw r; }
    case 6: throw k > 5 ? T(8) : T(9);
    case 7: throw T(T(10).get() + T(11).get());
    default: break;
  }
}
int main() {
  for (int k = 0; k < 8; ++k) {
    printf("case %d\n", k);
    try {
      f(k);
    } catch (E e) {
      printf(" caught E %d\n", e.v);
    } catch (T t) {
      printf(" caught T %d\n", t.v);
      t.v = 99;
    }
  }
  printf("by ref and rethrow\n");
  try {
    try { throw T(20); } catch (T t) { printf(" inner %d\n", t.v); throw; }
  } catch (const T &t) { printf(" outer %d\n", t.v); }
  try {
    try { throw E(21); } catch (T t) { printf(" sliced %d\n", t.v); throw t; }
  } catch (T &t) { printf(" outer %d\n", t.v); }
  try {
    try { throw T(22); } catch (T &t) { t.v = 23; throw; }
  } catch (T t) { printf(" changed %d\n", t.v); }
  printf("temporaries while unwinding\n");
  try { printf(" %d\n", id(T(30)) + id(make(31)) + (f(0), 0)); } catch (T t) { printf(" caught %d\n", t.v); }
  printf("end\n");
  return 0;
}
