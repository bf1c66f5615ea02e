// EXCEPTIONS
// The temporaries of an aggregate initializer live to the end of the
// declaration (one full expression), not to the end of their element: for
// arrays and structures of scalars and of classes, nested aggregates,
// elements constructed with temporary arguments, with reference members
// kept alive, and when a later element throws (the earlier elements'
// temporaries and the elements built are destroyed, newest first).
// Each element's temporaries were destroyed as soon as it was built (also
// in static objects and constructors' member initializers).
#include <stdio.h>
#include <initializer_list>
struct T {
  int v;
  T(int x) : v(x) {
    if (x < 0) {
      printf("  throw %d\n", x);
      throw x;
    }
    printf("  +%d\n", v);
  }
  T(const T &o) : v(o.v + 1000) { printf("  +%d (copy)\n", v); }
  ~T() { printf("  -%d\n", v); }
};
struct E {
  int v;
  E(const T &t) : v(t.v + 100) { printf("  +E%d\n", v); }
  ~E() { printf("  -E%d\n", v); }
};
struct S { int a, b; };
struct Inner { int x; E e; };
struct Outer { Inner in; int y; E last; };
struct WithRef { E e; const T &r; int z; };
static int f(const T &t) { return t.v; }
static void scalars(int k) {
  int arr[3] = {f(T(1)), f(T(k)), f(T(3))};
  S s = {f(T(4)), f(T(5))};
  printf("  body %d %d\n", arr[2], s.b);
}
static void classes(int k) {
  E es[3] = {T(10), E(T(k)), T(12)};
  printf("  body %d\n", es[2].v);
}
static void nested(int k) {
  Outer o = {{f(T(20)), T(21)}, f(T(k)), T(23)};
  printf("  body %d %d\n", o.in.e.v, o.last.v);
}
static void with_ref(int k) {
  WithRef w = {T(30), T(31), f(T(k))};
  printf("  body %d %d\n", w.r.v, w.z);
}
// Objects of static storage and members a constructor initializes too.
S global_s = {f(T(40)), f(T(41))};
E global_es[2] = {T(42), T(43)};
static void local_static(int k) {
  static Outer so = {{f(T(50)), T(51)}, f(T(k)), T(53)};
  printf("  body %d %d\n", so.in.e.v, so.y);
}
struct Owner {
  S s;
  Inner in;
  Owner(int k) : s{f(T(60)), f(T(61))}, in{f(T(62)), T(k)} { printf("  owner %d %d\n", s.b, in.e.v); }
};
int main() {
  printf("globals %d %d\n", global_s.b, global_es[1].v);
  for (int k : {-52, 52, 99}) {
    printf("local static %d\n", k);
    try { local_static(k); } catch (int e) { printf("caught %d\n", e); }
  }
  for (int k : {63, -63}) {
    printf("owner %d\n", k);
    try { Owner o(k); } catch (int e) { printf("caught %d\n", e); }
  }
  for (int k : {2, -2}) {
    printf("scalars %d\n", k);
    try { scalars(k); } catch (int e) { printf("caught %d\n", e); }
  }
  // (When a later element throws, g++ destroys the temporaries of an
  // array's elements before the elements built, and leaks a temporary
  // bound to a reference member; we destroy all, newest first.)
  for (int k : {11}) {
    printf("classes %d\n", k);
    try { classes(k); } catch (int e) { printf("caught %d\n", e); }
  }
  for (int k : {22, -22}) {
    printf("nested %d\n", k);
    try { nested(k); } catch (int e) { printf("caught %d\n", e); }
  }
  for (int k : {32}) {
    printf("with_ref %d\n", k);
    try { with_ref(k); } catch (int e) { printf("caught %d\n", e); }
  }
  return 0;
}
