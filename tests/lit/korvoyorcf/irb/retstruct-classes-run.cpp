// Under -Xretstruct=2 a class of one scalar with a destructor is still
// returned in memory, as it is passed by address (a virtual call's
// result stopped the build with an internal error); one without a
// destructor comes back in a register, one of 8 bytes as its doubleword
// and one of 12 in two registers, also when a virtual call's result
// initializes a variable (an internal error at -O0). The exit status is
// the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in -O0 -O2; do \
// RUN:   %korvoyorcf -Xc=cp+bool --c++11 -Xretstruct=2 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.out
// RUN: FileCheck %s < %t/runs.out
// CHECK:      -O0: 42
// CHECK-NEXT: -O2: 42

int destroyed;
struct Kept { int v; Kept(int x) : v(x) {} ~Kept() { destroyed += v; } };
struct Plain { int v; };
struct Small { int a, b; };
struct Triple { int a, b, c; };
struct Base {
  virtual Kept kept(int k) { return Kept(k); }
  virtual Plain plain(int k) { Plain p = {k * 2}; return p; }
  virtual Small small(int k) { Small s = {k, k + 1}; return s; }
  virtual Triple triple(int k) { Triple t = {k, k + 1, k + 2}; return t; }
};
struct Derived : Base {
  Kept kept(int k) { return Kept(k + 100); }
  Plain plain(int k) { Plain p = {k * 3}; return p; }
  Small small(int k) { Small s = {k * 10, k * 20}; return s; }
  Triple triple(int k) { Triple t = {k * 10, k * 20, k * 30}; return t; }
};
Kept direct(int k) { return Kept(k - 1); }

int main() {
  Derived d;
  Base& b = d;
  if (b.kept(1).v != 101) return 1;
  if (destroyed != 101 || b.plain(5).v != 15) return 2;
  if (direct(10).v != 9 || destroyed != 101) return 3;
  {
    Kept k = b.kept(2);
    if (k.v != 102 || destroyed != 110) return 4;
  }
  if (destroyed != 212) return 5;
  Small s = b.small(1);
  Triple t = b.triple(2);
  if (s.a != 10 || s.b != 20 || t.a != 20 || t.b != 40 || t.c != 60) return 6;
  if (b.small(3).b != 60 || b.triple(1).c != 30) return 7;
  return 42;
}
