// "c ? x : T(1)" is a prvalue: the chosen glvalue arm is copied (an lvalue)
// or moved (an xvalue) into a temporary, destroyed at the end of the full
// expression or with the reference bound to it. A bitwise copy left its
// temporary undestroyed and an xvalue arm was neither moved nor destroyed;
// a reference bound to the bitwise form stopped. A constructor that throws
// in the other arm destroys only what was made. Returned, the chosen arm
// is made in the returned object ("return c ? A(1) : A(2)" destroyed it
// before the return too). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// EXCEPTIONS
#include <stdio.h>

// Trivially copied, destroyed by a destructor of its own.
struct A {
  int v;
  A(int x) : v(x) {
    if (x < 0) throw x;
    printf("A %d\n", v);
  }
  ~A() { printf("~A %d\n", v); }
  int get() const { return v; }
};
struct B {
  int v;
  B(int x) : v(x) { printf("B %d\n", v); }
  B(const B& o) : v(o.v + 100) { printf("B copy %d\n", v); }
  B(B&& o) : v(o.v + 200) { printf("B move %d\n", v); }
  ~B() { printf("~B %d\n", v); }
  int get() const { return v; }
};
// Trivially copied and destroyed: a value.
struct P {
  int v;
  int get() const { return v; }
};

static A pick(bool c, A& x) { return c ? x : A(50); }
static A pick_made(bool c) { return (c ? A(51) : A(52)); }
static B pick_b(bool c, B& x) { return c ? x : B(53); }

int main(int argc, char**) {
  A x(1);
  const bool yes = argc > 0, no = argc < 0;
  printf("lvalue %d\n", (yes ? x : A(2)).get());
  printf("other %d\n", (no ? x : A(3)).get());
  printf("xvalue %d\n", (yes ? static_cast<A&&>(x) : A(4)).get());
  {
    const A& r = yes ? x : A(5);
    x.v = 6;
    printf("bound %d\n", r.get());
  }
  printf("after %d\n", x.get());
  B b(7);
  printf("B lvalue %d\n", (yes ? b : B(8)).get());
  printf("B xvalue %d\n", (yes ? static_cast<B&&>(b) : B(9)).get());
  printf("B xvalue other %d\n", (no ? B(10) : static_cast<B&&>(b)).get());
  P p = {11};
  printf("P %d\n", (yes ? p : P{12}).get());
  printf("returned %d %d\n", pick(yes, x).get(), pick(no, x).get());
  printf("returned made %d %d\n", pick_made(yes).get(), pick_made(no).get());
  printf("returned B %d\n", pick_b(yes, b).get());
  try {
    printf("returned thrown %d\n", pick(no, x).get() + A(-54).get());
  } catch (int i) {
    printf("caught %d\n", i);
  }
  try {
    printf("thrown %d\n", (no ? x : A(-13)).get() + A(14).get());
  } catch (int i) {
    printf("caught %d\n", i);
  }
  return 0;
}
