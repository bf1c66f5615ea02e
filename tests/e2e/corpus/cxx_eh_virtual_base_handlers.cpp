// Handlers for a virtual base class of the thrown class: the caught
// object is the virtual base subobject, found through the thrown object's
// table (by reference, by pointer and by copy), also when the base is a
// primary base sharing the table, or reached along two paths (one
// subobject: not ambiguous); a null pointer is caught as one; a private
// virtual base is not a match.
// EXCEPTIONS
#include <stdio.h>

struct V {
  int v;
  V() : v(1) {}
  V(const V& o) : v(o.v + 100) { printf("V copied\n"); }
  virtual ~V() {}
  virtual int id() const { return 10; }
};
struct A : virtual V {
  int a;
  A() : a(2) { v = 20; }
  int id() const { return 11; }
};
struct B : virtual V {
  int b;
  B() : b(3) {}
};
struct D : A, B {
  int d;
  D() : d(4) { v = 40; }
  int id() const { return 12; }
};
// V is the primary base of P: one table for both.
struct P : virtual V {
  P() { v = 50; }
};
struct Plain {
  int p = 6;
};
struct Hidden : private virtual Plain {
  int h = 7;
};

int main() {
  try {
    throw D();
  } catch (V& caught) {
    printf("V& %d %d\n", caught.v, caught.id());
  }
  try {
    throw D();
  } catch (const B& caught) {
    printf("B& %d %d\n", caught.b, caught.v);
  }
  try {
    throw P();
  } catch (V& caught) {
    printf("P as V& %d %d\n", caught.v, caught.id());
  }
  try {
    throw D();
  } catch (V caught) {
    printf("V copy %d %d\n", caught.v, caught.id());
  }
  static D object;
  try {
    throw &object;
  } catch (V* caught) {
    printf("V* %d %d\n", caught->v, caught == static_cast<V*>(&object));
  }
  try {
    throw static_cast<D*>(0);
  } catch (const V* caught) {
    printf("null V* %d\n", caught == 0);
  }
  try {
    try {
      throw Hidden();
    } catch (Plain&) {
      printf("private base caught\n");
    }
  } catch (Hidden& caught) {
    printf("Hidden %d\n", caught.h);
  }
  return 0;
}
