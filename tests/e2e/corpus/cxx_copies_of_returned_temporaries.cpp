// A class temporary copied from a returned object of its class (T(f())):
// the copy is elided, the temporary is the returned object, with and
// without a destructor, as an argument, a member access, a conditional's
// arm, a condition's initializer and with an exception thrown after it is
// built (destroyed once). Counts of constructions and destructions.
// EXCEPTIONS
#include <stdio.h>

static int made, copied, destroyed;
struct A {
  int v;
  A(int x) : v(x) { ++made; }
  A(const A& o) : v(o.v + 100) { ++copied; }
};
struct D {
  int v;
  D(int x) : v(x) { ++made; }
  D(const D& o) : v(o.v + 100) { ++copied; }
  ~D() { ++destroyed; }
};
struct Big {
  int v[6];
  Big(int x) { for (int i = 0; i < 6; ++i) v[i] = x + i; ++made; }
  Big(const Big& o) { for (int i = 0; i < 6; ++i) v[i] = o.v[i] + 100; ++copied; }
  ~Big() { ++destroyed; }
};

A make(int x) { return A(x); }
D maked(int x) { return D(x); }
Big makebig(int x) { return Big(x); }
int use(const A& a) { return a.v; }
int used(const D& d) { return d.v; }
int sum(const D& a, const D& b) { return a.v * 10 + b.v; }
int thrower(int x) {
  if (x) throw x;
  return 0;
}

static void report(const char* what) {
  printf("%s: made %d copied %d destroyed %d\n", what, made, copied, destroyed);
  made = copied = destroyed = 0;
}

int main(int argc, char**) {
  printf("%d %d %d\n", use(A(make(3))), used(D(maked(4))), use(A(A(5))));
  report("arguments");
  printf("%d %d\n", D(maked(6)).v, Big(makebig(7)).v[5]);
  report("members");
  for (int i = 0; i < 3; ++i) printf("%d ", i & 1 ? used(D(maked(i))) : sum(D(maked(i)), D(maked(i + 1))));
  printf("\n");
  report("loop");
  printf("%d %d\n", argc > 5 ? used(D(maked(8))) : 0, argc < 5 ? used(D(maked(9))) : 0);
  report("conditional");
  if (int r = used(D(maked(10)))) printf("%d\n", r);
  report("condition");
  try {
    sum(D(maked(11)), D(D(maked(thrower(argc)))));
  } catch (int e) {
    printf("caught %d\n", e);
  }
  report("thrown");
  return 0;
}
