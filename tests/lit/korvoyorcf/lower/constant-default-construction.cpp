// An object default-initialized by a default constructor that evaluates to
// a constant (an implicit one that initializes every member by a constant,
// or a constexpr one) takes that value: its members, its bases' members and
// its virtual pointers are stored in place, and no constructor is called,
// so none is written for it. Constructors that are not constant (a member
// left uninitialized, a member with a constructor of its own, a virtual
// base) are still called. Objects of automatic and static storage, in
// every form; symbols and output must be the reference compiler's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// Ours alone: the selector variant of a constructor of a class with virtual
// bases, and the guard of a local static set up at run time (its value
// is stored when control first passes, not written as static data).
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -v ' U$' | grep -v 'C4Ev \|^_ZGV' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ours.txt
// The reference's comdat group names ("n") are not symbols of ours.
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -v ' [nU]$' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck --check-prefix=SYMBOLS %s < %t/ours.txt
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
// SYMBOLS-NOT: _ZN4PolyC
// SYMBOLS-NOT: _ZN2DDC
// SYMBOLS-NOT: _ZN5MultiC
// SYMBOLS: _ZN3GapC1Ev weak
// SYMBOLS: _ZN6HolderC1Ev weak
// SYMBOLS: _ZN7VirtualC1Ev weak
extern "C" int printf(const char*, ...);

struct Poly { virtual int f() { return 1; } };
struct Derived : Poly { int f() override { return 2; } };
struct WithInit { virtual int f() { return j; } int j = 3; char c = 'x'; };
struct Noisy { virtual int f() { return k; } int k = 5; ~Noisy() { printf("~Noisy %d\n", k); } };
struct BD { int b = 7; virtual int g() { return b; } };
struct DD : BD { int d = 8; int g() override { return b * 10 + d; } };
struct S1 { virtual int s1() { return x; } int x = 1; };
struct S2 { virtual int s2() { return y; } int y = 2; };
struct Multi : S1, S2 { int z = 3; int s2() override { return y * 100 + z; } };
struct Inner { virtual int f() { return 40; } short s = 6; };
struct Outer { Inner in; Poly p; int h = 4; virtual int f() { return h + in.f() + p.f(); } };
// Not constant: a member left uninitialized, a member whose constructor
// is not constexpr, a virtual base.
struct Gap { virtual int f() { return 9; } int u; };
struct Counter { Counter() { ++made; } static int made; };
int Counter::made;
struct Holder { virtual int f() { return Counter::made; } Counter c; };
struct Virtual : virtual Poly { int v = 11; };

DD static_dd;
Multi static_multi;
Outer static_outer;

int poly(Poly& p) { return p.f(); }
int second(S2& s) { return s.s2(); }

int local_static() {
  static DD dd;
  dd.d++;
  return dd.g();
}

int main() {
  Poly p;
  Derived d;
  WithInit w;
  BD bd;
  DD dd;
  Multi m;
  Outer o;
  Gap g;
  Holder h;
  Virtual v;
  // CHECK: 1 2 3 x 7 78 1 203 4 46 9 1 1 11
  printf("%d %d %d %c %d %d %d %d %d %d %d %d %d %d\n", poly(p), poly(d), w.f(), w.c, static_cast<BD&>(bd).g(),
         static_cast<BD&>(dd).g(), m.s1(), second(m), o.h, o.f() + o.in.s - 5, g.f(), h.f(), poly(v), v.v);
  // CHECK: 78 203 45 79 80
  printf("%d %d %d %d %d\n", static_cast<BD&>(static_dd).g(), second(static_multi), static_outer.f(),
         local_static(), local_static());
  {
    Noisy n;
    // CHECK: 5
    // CHECK: ~Noisy 5
    printf("%d\n", n.f());
  }
  return 0;
}
