// A conditional expression of a class passed by address (a copy that is
// not bitwise, or a destructor) given to a by-value parameter: the chosen
// arm's temporary is the parameter, destroyed at the end of the full
// expression. It stopped for a class copied bitwise with a destructor
// ("class objects passed by value from expressions of this form"). A
// constructor that throws in the chosen arm leaves nothing to destroy.
// The traces are g++'s, at -O0 and -O2.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -O2 -static -fsigned-char -w %s -o %t/gxx2 && qemu-ppc %t/gxx2 > %t/gxx2.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx2.out %t/ours2.out
// EXCEPTIONS
#include <stdio.h>

// Copied bitwise, destroyed by a destructor of its own.
struct D {
  int v;
  D(int x) : v(x) { printf("D(%d)\n", v); }
  ~D() { printf("~D %d\n", v); }
};
// Copied by a constructor, destroyed by a destructor.
struct A {
  int v;
  A(int x) : v(x) { if (x < 0) throw x; printf("A(%d)\n", v); }
  A(const A& o) : v(o.v + 1) { printf("copy A %d\n", v); }
  ~A() { printf("~A %d\n", v); }
};
// Copied by a constructor, no destructor.
struct C {
  int v;
  C(int x) : v(x) { printf("C(%d)\n", v); }
  C(const C& o) : v(o.v + 10) { printf("copy C %d\n", v); }
};

int take_d(D d) { printf("take_d %d\n", d.v); d.v += 100; return d.v; }
int take_a(A a) { printf("take_a %d\n", a.v); return a.v; }
int take_c(int n, C c) { printf("take_c %d %d\n", n, c.v); return c.v; }
D make_d(int x) { return D(x); }
int mark(const char* s) { printf("%s\n", s); return 0; }

int main(int argc, char**) {
  D dx(1), dy(2);
  A ax(10);
  C cx(20);
  for (int i = 0; i < 2; ++i) {
    bool c = (argc + i) % 2 == 1;
    printf("-- %d\n", c);
    printf("r %d\n", take_d(c ? dx : D(3)));
    printf("r %d\n", take_d(c ? D(4) : dy));
    printf("r %d\n", take_d(c ? dx : dy));
    printf("r %d\n", take_d(c ? make_d(5) : (mark("inner"), dy)));
    printf("r %d\n", take_d(c ? (c ? dy : D(6)) : D(7)));
    printf("r %d\n", take_a(c ? ax : A(11)));
    printf("r %d\n", take_c(i, c ? cx : C(21)));
    printf("dx %d dy %d ax %d cx %d\n", dx.v, dy.v, ax.v, cx.v);
    try {
      printf("r %d\n", take_d(c ? D(8) : throw 9));
    } catch (int e) {
      printf("caught %d\n", e);
    }
    try {
      printf("r %d\n", take_a(c ? A(-1) : ax) + take_d(D(12)));
    } catch (int e) {
      printf("caught %d\n", e);
    }
  }
  return 0;
}
