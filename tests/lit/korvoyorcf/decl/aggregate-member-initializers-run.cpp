// C++14 aggregates with default member initializers: the members a braced
// list leaves out take their initializers (temporaries, classes with
// destructors, nested aggregates, arrays of them, a throw midway), in
// g++ -std=c++14's order; a left-out element or member of such a class is
// initialized from an empty list (zero where no initializer is), also in
// constants; a union's empty list takes its member's initializer; class
// template instances too. Under C++11 such a class is no aggregate.
// EXCEPTIONS
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-g++ -std=c++14 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -I%S/../../../e2e/include -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/ref.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/ref.out %t/o2.out
// RUN: not %korvoyorcf -Xc=cp --c++11 -I%S/../../../e2e/include --no_code_gen %s 2>&1 | FileCheck --check-prefix=CXX11 %s
// CXX11: error: no instance of constructor "P::P" matches the argument list
#include <stdio.h>
struct N {
  int id;
  N(int i) : id(i) { printf("+%d\n", id); }
  N(const N &o) : id(o.id + 100) { printf("copy %d\n", id); }
  ~N() { printf("-%d\n", id); }
};
static int mk(int k) { printf("mk %d\n", k); return k; }
struct P { int x = 1, y = 2; };
struct A { P p[2] = {{3}}; int n = 4; };
constexpr A ca{};
static_assert(ca.p[1].x == 1 && ca.p[0].y == 2 && ca.n == 4, "");
constexpr P cp{7};
static_assert(cp.y == 2, "");
A ga{{{5}}};
struct Q { int a; N n = N(mk(5)); int b = 9; int z; };
struct W { Q q[2]; int t = 3; };
struct R { Q q; P p = {30}; int arr[3] = {4, 5}; };
struct T { N n{50}; int v = 3; };
int sum(Q q) { return q.a + q.n.id + q.b; }
int main() {
  P p{7};
  P q{};
  P r = {3, 4};
  printf("P %d %d %d %d %d %d\n", p.x, p.y, q.x, q.y, r.x, r.y);
  {
    Q a{1};
    Q b{2, N(6)};
    Q c{3, N(7), 8};
    printf("Q %d %d %d | %d %d | %d %d\n", a.a, a.n.id, a.b, b.n.id, b.b, c.n.id, c.b);
  }
  {
    R r1{{1}};
    R r2{{2, N(8)}, {31, 32}};
    printf("R %d %d %d %d %d %d %d\n", r1.q.b, r1.p.x, r1.p.y, r1.arr[0], r1.arr[1], r1.arr[2], r2.p.y);
  }
  {
    Q arr[4] = {{10}, {11, N(12)}};
    for (int i = 0; i < 4; i++) printf("arr %d %d %d %d\n", arr[i].a, arr[i].n.id, arr[i].b, arr[i].z);
    W w{{{1}}};
    printf("W %d %d %d %d %d\n", w.q[0].a, w.q[1].a, w.q[1].b, w.q[1].z, w.t);
    printf("A %d %d %d %d\n", ga.p[0].x, ga.p[0].y, ga.p[1].y, ga.n);
  }
  printf("sum %d\n", sum({20}));
  printf("tmp %d\n", Q{21}.n.id);
  {
    T t{};
    T u{N(51)};
    printf("T %d %d %d\n", t.n.id, t.v, u.n.id);
  }
  {
    const Q &bound = Q{22};
    printf("bound %d\n", bound.n.id);
  }
  try {
    struct E { N a = N(60); int t = mk(61) == 61 ? throw 7 : 0; N c = N(62); };
    E e{};
    printf("not reached %d\n", e.a.id);
  } catch (int k) {
    printf("caught %d\n", k);
  }
  P *h = new P{70};
  printf("new %d %d\n", h->x, h->y);
  delete h;
  static Q sq{80};
  printf("static %d %d\n", sq.a, sq.n.id);
  return 0;
}
// A union's empty list initializes the member with the initializer, not
// the first member: the same left out, nested, in arrays and constants.
union UN { int a; int b = 8; };
union UI { int x = 7; char c; };
constexpr UN cun{};
static_assert(cun.b == 8, "");
union UD { int x = mk(90); char c; };
struct US { UI u = {4}; UN n; int k; };
struct UA { int n; UN u[2]; };
// Class template instances keep their initializers too.
template <class X> struct TW { X v = X(mk(95)); X w = X(96); int k = 97; };
template <class X> struct TU { int a; X n = X(98); };
int unions_templates() {
  UN a{5};
  UN b{};
  UI c{3};
  UI d{};
  printf("UN %d %d %d %d\n", a.a, b.b, c.x, d.x);
  US s{};
  US s2{{}, {}, 5};
  US s3{{6}};
  printf("US %d %d %d | %d %d %d | %d %d\n", s.u.x, s.n.b, s.k, s2.u.x, s2.n.b, s2.k, s3.u.x, s3.n.b);
  UA t{1};
  UA t2{2, {{8}}};
  printf("UA %d %d %d %d %d\n", t.n, t.u[0].b, t.u[1].b, t2.u[0].a, t2.u[1].b);
  UD e{};
  UD f{5};
  printf("UD %d %d\n", e.x, f.x);
  {
    TW<int> w{7};
    TW<N> n{N(94)};
    TU<N> u{1};
    printf("TW %d %d %d %d %d %d\n", w.v, w.w, w.k, n.v.id, n.w.id, u.n.id);
  }
  return 0;
}
static int ran_unions = unions_templates();
// An initializer that uses the object's own members reads the object
// itself: "{}" gives each member its initializer.
struct U { int x = 1; int y = x + 1; int *p = &x; int z; };
int usey(U u) { return u.y; }
int more() {
  U b{};
  U c = {};
  U *e = new U{};
  UN un{};
  printf("U %d %d %d %d %d %d %d\n", b.y, b.p == &b.x, c.y, e->y, usey({}), b.z + c.z + e->z, un.b);
  delete e;
  return 0;
}
static int ran = more();
