// EXCEPTIONS
// Members that are arrays of class objects: default and value
// construction of each element, implicit copy and move constructors that
// copy element by element, destruction in reverse order, and the elements
// already built destroyed when one of them throws.
#include <stdio.h>

static int made, fail_at = -1;

struct S {
  int v;
  S() : v(++made) {
    if (made == fail_at) throw made;
    printf("S() %d\n", v);
  }
  S(const S& o) : v(o.v + 100) {
    if (++made == fail_at) throw made;
    printf("S(copy) %d\n", v);
  }
  S(S&& o) : v(o.v + 1000) {
    o.v = -o.v;
    printf("S(move) %d\n", v);
  }
  ~S() { printf("~S %d\n", v); }
};

struct Z {  // implicit default constructor: value-initialization zeroes x
  int x;
  S s;
};

struct H {
  int k;
  S a[3];
  H() : k(1) { printf("H body\n"); }
};
struct I {
  S a[2][2];
  int tail;
};
struct J {
  S a[2];
  J() : a() {}
};
struct K {
  Z z[2];
  K() : z() {}
};

struct Boom {
  Boom() { throw 77; }
};
struct L {  // a member after the array throws: the array's elements go
  S a[2];
  Boom b;
};

int main() {
  {
    I i;
    printf("I %d %d %d %d\n", i.a[0][0].v, i.a[0][1].v, i.a[1][0].v, i.a[1][1].v);
    I copy(i);
    printf("copy %d %d %d %d\n", copy.a[0][0].v, copy.a[0][1].v, copy.a[1][0].v, copy.a[1][1].v);
  }
  {
    J j;
    printf("J %d %d\n", j.a[0].v, j.a[1].v);
    J moved(static_cast<J&&>(j));
    printf("moved %d %d from %d %d\n", moved.a[0].v, moved.a[1].v, j.a[0].v, j.a[1].v);
  }
  {
    K k;
    printf("K %d %d\n", k.z[0].x, k.z[1].x);
  }
  made = 0;
  fail_at = 3;
  try {
    H h;
    printf("not reached\n");
  } catch (int e) {
    printf("caught %d\n", e);
  }
  made = 0;
  fail_at = 6;
  try {
    H* p = new H;
    printf("built %d\n", p->a[2].v);
    H copy(*p);
    printf("not reached\n");
  } catch (int e) {
    printf("caught %d\n", e);
  }
  made = 0;
  fail_at = -1;
  try {
    L l;
    printf("not reached\n");
  } catch (int e) {
    printf("caught %d\n", e);
  }
  return 0;
}
