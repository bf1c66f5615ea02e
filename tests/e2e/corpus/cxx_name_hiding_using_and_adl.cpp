// name lookup and declarations: hiding, using-declarations in classes
// bringing base overloads, ADL with operators in namespaces, qualified
// names of nested classes, local extern declarations, shadowed members
#include <stdio.h>
namespace ns {
struct T { int v; };
int describe(T t) { return t.v * 3; }
int operator~(T t) { return -t.v; }
namespace deeper { int describe(int x) { return x + 1000; } }
}
struct B { int f() { return 1; } int f(int x) { return x; } static int s() { return 5; } };
struct D : B { int f(double) { return 7; } };
struct E : B { using B::f; int f(double) { return 8; } };
int x = 10;
struct Shadow {
  int x = 20;
  int get() const { return x + ::x; }
  struct Nest { int y = 3; int twice() const; };
};
int Shadow::Nest::twice() const { return y * 2; }
int outer_fn() { extern int x; return x; }
int main() {
  ns::T t{4};
  int a = describe(t);
  int b = ~t;
  using ns::deeper::describe;
  int c = describe(5);
  D d; E e;
  printf("%d %d %d %d %d %d %d\n", a, b, c, d.f(1.0), e.f(1), e.f(2.0), e.f());
  Shadow s;
  Shadow::Nest n;
  int x = 30;
  {
    int x = 40;
    printf("%d %d %d %d %d\n", x, ::x, s.get(), n.twice(), outer_fn());
  }
  printf("%d %d\n", x, D::s());
  return 0;
}
