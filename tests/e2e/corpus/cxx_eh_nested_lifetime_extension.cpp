// EXCEPTIONS
// A reference bound to an aggregate temporary keeps alive the temporaries
// the aggregate's reference members bind, as deep as they nest: locals
// (also as an exception leaves the block, and in a loop), rvalue
// references, arrays, scalars, and statics (destroyed at exit).
#include <stdio.h>
struct N {
  int id;
  N(int i) : id(i) { printf("  +%d\n", id); }
  N(const N &o) : id(o.id + 100) { printf("  +%d (copy)\n", id); }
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
struct Scalars {
  const int &v;
  const double &d;
};
struct Plain {
  const N &a;
  N &&b;
};
static int seven() { return 7; }
static int peek(const N &n) { return n.id; }
static void thrower(int k) {
  if (k) throw k;
}
static void block(int k) {
  const Pair &pr = Pair{N(1), N(2)};
  N later(3);
  thrower(k);
  printf("  body %d %d\n", pr.n.id, pr.r.id);
}
const Pair &global_pair = Pair{N(40), N(41)};
const Scalars &global_scalars = Scalars{seven() + 1, 2.5};
static void local_static() {
  static const Outer &so = Outer{{N(50), N(51)}, N(52), 3};
  printf("  static %d %d %d\n", so.p.n.id, so.p.r.id, so.s.id);
}
int main() {
  block(0);
  try {
    block(9);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  {
    Pair &&pr = {N(3), N(4)};
    printf("rvalue %d %d\n", pr.n.id, pr.r.id);
  }
  {
    const Outer &o = Outer{{N(10), N(11)}, N(12), 5};
    printf("outer %d %d %d %d\n", o.p.n.id, o.p.r.id, o.s.id, o.k);
  }
  {
    const Plain &p = {N(13), N(14)};
    printf("plain %d %d\n", p.a.id, p.b.id);
  }
  {
    const Pair &pr = Pair{N(peek(N(6)) + 10), N(peek(N(7)) + 10)};
    printf("not kept %d %d\n", pr.n.id, pr.r.id);
  }
  {
    const Scalars &s = Scalars{seven() + 1, seven() * 0.5};
    int other = seven() * 3;
    double od = seven() * 1.5;
    printf("scalars %d %g %d %g\n", s.v, s.d, other, od);
  }
  for (int i = 0; i < 2; ++i) {
    const Pair &pr = Pair{N(30 + i), N(32 + i)};
    if (i == 1) continue;
    printf("loop %d %d\n", pr.n.id, pr.r.id);
  }
  local_static();
  local_static();
  printf("globals %d %d %d %g\n", global_pair.n.id, global_pair.r.id, global_scalars.v, global_scalars.d);
  return 0;
}
