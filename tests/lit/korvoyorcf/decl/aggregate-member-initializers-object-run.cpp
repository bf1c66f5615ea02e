// C++14 aggregates whose default member initializers use the object (its
// members, "this", a member function): the object is built in place and
// they see it as far as the members before them have built it, for
// variables, statics, temporaries, arguments, returns (also a named local
// returned), new-expressions, arrays and nested aggregates; constant
// evaluation reads the same; reference members bind their initializers;
// a class with constructors returned by value is the caller's object too.
// EXCEPTIONS
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-g++ -std=c++14 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -I%S/../../../e2e/include -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/ref.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/ref.out %t/o2.out
#include <stdio.h>
struct S {
  int a;
  int b = a * 2;
  int *p = &a;
  int get() const { return a + 100; }
  int c = get();
  S *self = this;
};
static void show(const char *tag, const S &s) {
  printf("%s %d %d %d %d %d\n", tag, s.a, s.b, s.p == &s.a, s.c, s.self == &s);
}
struct In { int x; int y = x + 1; const In *me = this; };
struct Out { int k; In in; In in2 = {k * 10}; int z = in.y + in2.y; const Out *me = this; };
static void show_out(const char *tag, const Out &o) {
  printf("%s %d %d %d %d %d %d %d %d %d\n", tag, o.k, o.in.x, o.in.y, o.in.me == &o.in, o.in2.x, o.in2.y,
         o.in2.me == &o.in2, o.z, o.me == &o);
}
S make(int v) { return {v}; }
S make_named(int v) { S s{v}; return s; }
int take(S s) { return s.b + (s.self == &s) + (s.p == &s.a); }
struct Holder {
  int base = 1000;
  S s = {base + 1};
  int f() { S t{base}; return t.b + (t.self == &t); }
};
template <class T> int tf(T v) { S s{(int)v}; return s.b + (s.self == &s); }
struct N {
  int id;
  N(int i) : id(i) { printf("+N%d\n", id); if (i == 99) throw i; }
  ~N() { printf("-N%d\n", id); }
};
struct D { int a; N n = N(a + 50); const D *me = this; };
struct L { int a; int b = [this] { return a + 1; }(); int c = [=] { return a + 2; }(); };
int g = 40;
struct R { int a; int &r = a; const int &k = g; };
struct Q { int a; int b = a + 3; };
constexpr Q cq{4};
static_assert(cq.b == 7, "");
struct T { T *self; int v; T(int x) : self(this), v(x) {} };
T make_t(int v) { return T(v); }
T make_t_named(int v) { T t(v); return t; }
S gs{5};
S garr[3] = {{1}, {2}};
Out gout{7, {8}};
int main() {
  S s{3};
  show("s", s);
  show("gs", gs);
  for (int i = 0; i < 3; i++) show("garr", garr[i]);
  show("tmp", S{4});
  show("make", make(6));
  show("named", make_named(7));
  S m = make(8);
  show("init", m);
  printf("take %d\n", take({8}));
  S *h = new S{9};
  show("new", *h);
  delete h;
  S *ha = new S[3]{{10}, {11}};
  for (int i = 0; i < 3; i++) show("newarr", ha[i]);
  delete[] ha;
  S arr[4] = {{12}, {13}};
  for (int i = 0; i < 4; i++) show("arr", arr[i]);
  static S st{14};
  show("static", st);
  const S cs{15};
  show("const", cs);
  Out o{1, {2}};
  show_out("out", o);
  Out o2{3};
  show_out("out2", o2);
  show_out("gout", gout);
  Holder hd;
  show("holder", hd.s);
  printf("hf %d\n", hd.f());
  printf("tf %d %d\n", tf(3), tf(4L));
  {
    D d{1};
    D da[2] = {{2}, {3}};
    printf("D %d %d %d %d\n", d.n.id, d.me == &d, da[1].n.id, da[1].me == &da[1]);
  }
  try {
    D dt[3] = {{4}, {49}};
    printf("not reached %d\n", dt[0].a);
  } catch (int k) {
    printf("caught %d\n", k);
  }
  L l{5};
  printf("L %d %d %d\n", l.a, l.b, l.c);
  R r{3};
  r.r = 9;
  printf("R %d %d\n", r.a, r.k);
  printf("cq %d\n", cq.b);
  T t1 = make_t(1), t2 = make_t_named(2);
  printf("T %d %d\n", t1.self == &t1, t2.self == &t2);
  return 0;
}
