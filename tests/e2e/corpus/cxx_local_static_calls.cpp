// Local statics initialized by calls: the initialization runs once, on
// the first pass, and a class object is destroyed at exit.
#include <stdio.h>
int calls;
int f() { return ++calls * 10; }
int g() { static int s = f(); return s++; }
struct A { int v; A(int x) : v(x) { printf("A(%d)\n", x); } ~A() { printf("~A(%d)\n", v); } };
int h(int k) { static A a(f() + k); static int t = 5; return a.v + t++; }
int main() {
  printf("%d %d %d\n", g(), g(), g());
  printf("%d %d\n", h(1), h(2));
  printf("calls %d\n", calls);
  return 0;
}
