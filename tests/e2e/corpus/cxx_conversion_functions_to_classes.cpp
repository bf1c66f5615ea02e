// Class objects initialized from another class through its conversion
// function (B::operator A(), a function returning A&): as initializers and
// arguments; the result is copied when it is an lvalue.
#include <stdio.h>
struct A {
  int a;
  A(int x) : a(x) {}
  A(const A& o) : a(o.a + 100) { printf("copy A %d\n", o.a); }
};
struct P { int p; };
struct B {
  int k;
  operator A() const { return A(k); }
  operator P() const { P r = {k * 2}; return r; }
};
struct DA : A { DA() : A(9) {} };
struct C {
  DA d;
  A& ref;
  C(A& r) : ref(r) {}
  operator A&() { return ref; }
};
int take(A x) { return x.a; }
int takep(P x) { return x.p; }
int main() {
  B b = {5};
  A x = b;
  P p = b;
  A base(3);
  C c(base);
  A y = c;
  printf("%d %d %d %d %d\n", x.a, p.p, take(b), takep(b), y.a);
  return 0;
}
