// Default member initializers: read by every constructor that leaves the
// member to them (user-written and generated, each with its own "this"),
// skipped where a mem-initializer names the member; members of class type,
// arrays, const members, braced and "=" forms, a union member.
#include <stdio.h>
struct Counter {
  int value;
  Counter() : value(10) {}
  Counter(int v) : value(v) {}
};
int seed = 4;
int next_id() { return ++seed; }
struct S {
  int a = 1;
  int b{2};
  int c = a + b;           // reads earlier members through this
  int d = next_id();       // evaluated by each constructor that runs it
  Counter k{7};
  Counter m = Counter(3);
  const int ci = 9;
  int arr[3] = {4, 5, 6};
  const char* name = "dmi";
  double half = 0.5;
  S() {}
  S(int x) : a(x), d(-1) {}
  S(int x, int y) : b(y), k(x) {}
};
struct Plain {
  int x = 41;
  int y;
  Counter z;
};
union U { int i = 3; float f; };
// Names in the initializers are those of the complete class: members
// declared after the one initialized.
struct Later {
  int a = b * 2 + k + twice(1);
  int b = 5;
  static const int k = 100;
  static int twice(int v) { return 2 * v; }
};
int main() {
  S s1;
  S s2(100);
  S s3(20, 30);
  Plain p;
  p.y = 0;
  U u;
  printf("%d %d %d %d %d %d %d %d %s %d\n", s1.a, s1.b, s1.c, s1.d, s1.k.value, s1.m.value, s1.ci, s1.arr[2], s1.name, (int)(s1.half * 10));
  printf("%d %d %d %d %d\n", s2.a, s2.b, s2.c, s2.d, s2.k.value);
  printf("%d %d %d %d %d\n", s3.a, s3.b, s3.c, s3.d, s3.k.value);
  printf("%d %d %d %d\n", p.x, p.z.value, u.i, seed);
  Later later;
  printf("%d %d\n", later.a, later.b);
  return 0;
}
