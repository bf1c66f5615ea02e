// With exceptions, constructors of bases that have virtual bases get
// their arguments after the VTT (the argument list was cut short when the
// cleanup that destroys the base shared the VTT argument); and classes
// whose virtual bases are primary bases: calls, casts, type information,
// deleting destructors and a base constructor that throws.
// EXCEPTIONS
#include <stdio.h>
#include <typeinfo>

struct N {
  virtual ~N() { printf("~N\n"); }
  virtual N* self() { return this; }
  virtual int f() { return 1; }
};
struct B : virtual N {
  B* self() { return this; }
  int f() { return 2; }
  ~B() { printf("~B\n"); }
};
struct C : virtual N {
  int c = 7;
};
struct D : B, C {
  int f() { return 3; }
  ~D() { printf("~D\n"); }
};
struct E : virtual B {
  int e = 9;
  int f() { return 4; }
};
struct Thrower : virtual N {
  Thrower(int k, int j) {
    printf("Thrower(%d, %d)\n", k, j);
    if (k) throw k;
  }
  ~Thrower() { printf("~Thrower\n"); }
};
struct Holder : Thrower, B {
  Holder(int k) : Thrower(k, k + 1) {}
};
// A virtual base that is not nearly empty (no primary base).
struct Wide {
  int big[4];
  virtual ~Wide() {}
};
struct WideUser : virtual Wide {
  WideUser(int k) { printf("WideUser(%d)\n", k); }
};
struct WideHolder : WideUser {
  WideHolder(int k) : WideUser(k * 2) {}
};

int main() {
  D d;
  N* n = &d;
  printf("%d %d\n", n->f(), n->self() == n);
  printf("%s %s\n", typeid(*n).name(), typeid(*n->self()).name());
  int (N::*pf)() = &N::f;
  printf("%d\n", (n->*pf)());
  B* pb = dynamic_cast<B*>(n);
  C* pc = dynamic_cast<C*>(n);
  printf("%d %d %d\n", pb == &d, pc == &d, pc->c);
  E e;
  N* ne = &e;
  printf("%d %d\n", ne->f(), dynamic_cast<E*>(ne)->e);
  B* sb = e.self();
  printf("%d\n", sb->f());
  N* heap = new D;
  delete heap;
  heap = new E;
  printf("%d\n", heap->f());
  delete heap;
  try {
    Holder h(5);
  } catch (int k) {
    printf("caught %d\n", k);
  }
  {
    Holder h(0);
    printf("%d\n", static_cast<N&>(h).f());
  }
  WideHolder w(21);
  return 0;
}
