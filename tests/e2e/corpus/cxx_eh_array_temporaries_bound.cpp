// EXCEPTIONS
// Array temporaries of classes made by braced lists and bound to
// references (const and rvalue references, parameters, statics, in a
// loop, members) live as long as the reference, with the temporaries their
// elements' reference members bind; an element that throws destroys the
// elements built.  (When an element after one with a reference member
// throws, g++ never destroys the temporary that member binds; we do:
// lit lower/array-temporary-throw-run.cpp.)
#include <stdio.h>
struct N {
  int id;
  N(int i) : id(i) { printf("  +%d\n", id); if (id == 99) throw id; }
  N(const N &o) : id(o.id + 100) { printf("  +%d (copy)\n", id); }
  ~N() { printf("  -%d\n", id); }
};
struct Pair { N n; const N &r; };
struct Duo { N a; N b; };
typedef Duo Two[2];
typedef Pair Pairs[2];
typedef N Ns[3];
static int seven() { return 7; }
struct R { const int (&a)[2]; int k; };
struct RN { const N (&a)[2]; };
static int s(int (&&a)[3]) { a[1]++; return a[0] + a[1] + a[2]; }
struct M {
  const N (&arr)[2];
  M() : arr{N(70), N(71)} { printf(" M body %d\n", arr[1].id); }
};
static int sum(const N (&a)[2]) { return a[0].id + a[1].id; }
static int sumd(Two &&t) { return t[0].a.id + t[1].b.id; }
static void block(int k) {
  const Two &arr = {{N(1), N(2)}, {N(3), N(k)}};
  N later(5);
  printf(" body %d %d\n", arr[0].a.id, arr[1].b.id);
}
Two &&global_two = {{N(40), N(41)}, {N(42), N(43)}};
static void local_static() {
  static const Pairs &sp = {{N(50), N(51)}, {N(52), N(53)}};
  printf(" static %d %d\n", sp[0].r.id, sp[1].n.id);
}
int main() {
  block(4);
  try { block(99); } catch (int v) { printf("caught %d\n", v); }
  {
    Pairs &&ps = {{N(10), N(11)}, {N(12), N(13)}};
    printf(" pairs %d %d %d %d\n", ps[0].n.id, ps[0].r.id, ps[1].n.id, ps[1].r.id);
  }
  {
    const Ns &ns = {N(20), N(21), N(22)};
    printf(" ns %d %d\n", ns[0].id, ns[2].id);
  }
  {
    const int (&ints)[3] = {seven(), seven() * 2, 3};
    printf(" ints %d %d %d\n", ints[0], ints[1], ints[2]);
  }
  printf(" sum %d\n", sum({N(30), N(31)}));
  printf(" sumd %d\n", sumd({{N(32), N(33)}, {N(34), N(35)}}));
  try { printf(" sum %d\n", sum({N(36), N(99)})); } catch (int v) { printf("caught %d\n", v); }
  for (int i = 0; i < 2; ++i) {
    Two &&t = {{N(60 + i), N(62)}, {N(63), N(64)}};
    if (i == 1) continue;
    printf(" loop %d\n", t[0].a.id);
  }
  R r{{seven(), 2}, 3};
  printf(" r %d %d %d\n", r.a[0], r.a[1], r.k);
  { RN rn{{N(75), N(76)}}; printf(" rn %d\n", rn.a[1].id); }
  printf(" s %d\n", s({1, seven(), 3}));
  { M m; printf(" after\n"); }
  local_static();
  local_static();
  printf(" global %d %d\n", global_two[0].a.id, global_two[1].b.id);
  return 0;
}
