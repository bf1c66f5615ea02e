// EXCEPTIONS
// A temporary bound to a reference member by an aggregate initializer lives
// as long as the object it initializes: a local (destroyed before it, also
// when an exception leaves the block), one in an element of an array or a
// member aggregate, scalar temporaries, temporaries made by converting
// constructors, and those of static objects (destroyed after them at exit).
#include <stdio.h>
struct N {
  int id;
  N(int i) : id(i) { printf("  +%d\n", id); }
  ~N() { printf("  -%d\n", id); }
};
struct Pair {
  N n;
  const N &r;
};
struct Outer {
  Pair p;
  const N &s;
  int k;
};
struct Refs {
  const N &a;
  N &&b;
};
struct Scalars {
  const int &v;
  const double &d;
};
static int seven() { return 7; }
static void thrower(int k) {
  if (k) throw k;
}
static void block(int k) {
  Pair p{N(1), N(2)};
  N later(3);
  thrower(k);
  printf("  body %d %d\n", p.n.id, p.r.id);
}
Pair global_pair{N(40), N(41)};
Scalars global_scalars{seven() + 1, 2.5};
static void local_static() {
  static Pair sp{N(50), N(51)};
  printf("  static %d %d\n", sp.n.id, sp.r.id);
}
int main() {
  block(0);
  try {
    block(9);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  {
    Outer o{{N(10), N(11)}, N(12), 5};
    printf("outer %d %d %d\n", o.p.r.id, o.s.id, o.k);
  }
  {
    Pair arr[2] = {{N(13), N(14)}, {N(15), N(16)}};
    printf("array %d %d\n", arr[0].r.id, arr[1].r.id);
  }
  {
    Refs r{N(17), N(18)};
    printf("refs %d %d\n", r.a.id, r.b.id);
  }
  {
    Refs c{20, 21};
    printf("converted %d %d\n", c.a.id, c.b.id);
  }
  {
    Scalars s{seven() + 1, seven() * 0.5};
    int other = seven() * 3;
    double od = seven() * 1.5;
    printf("scalars %d %g %d %g\n", s.v, s.d, other, od);
  }
  local_static();
  local_static();
  printf("globals %d %d %d %g\n", global_pair.n.id, global_pair.r.id, global_scalars.v, global_scalars.d);
  return 0;
}
