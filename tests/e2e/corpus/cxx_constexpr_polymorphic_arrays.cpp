// Block-scope arrays of classes with virtual functions or bases whose
// constexpr constructions fold to one constant value: each element (of
// nested arrays, of arrays in members, of arrays of aggregates) gets its
// members and its virtual pointers.
#include <stdio.h>
struct A { constexpr A(int v = 4) : x(v) {} virtual int f() const { return x; } int x; };
struct B : A { constexpr B(int v = 1) : A(v), y(v * 2) {} int f() const { return x + y; } int y; };
struct M { int k; A a; };
struct W { A a[2]; B b[2]; int z; };
int main() {
  A arr[2] = { A(1), A(2) };
  const B brr[2] = { B(3), B(4) };
  M ms[2][2] = { { { 1, A(7) }, { 2, A(8) } }, { { 3, A(9) } } };
  W w = { { A(5), A(6) }, { B(3) }, 9 };
  W ws[2] = {};
  B bs[2][3] = { { B(2), B(3) } };
  const A* p = &brr[1];
  printf("%d %d %d\n", arr[0].f(), arr[1].f(), p->f());
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) printf("%d:%d ", ms[i][j].k, ms[i][j].a.f());
  for (int i = 0; i < 2; ++i) printf("| %d %d %d %d ", w.a[i].f(), w.b[i].f(), ws[1].a[i].f(), ws[0].b[i].f());
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      const A& r = bs[i][j];
      printf("%d ", r.f());
    }
  printf("%d\n", w.z);
  return 0;
}
