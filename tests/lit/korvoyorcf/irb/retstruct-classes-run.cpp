// Under -Xretstruct=2 a class of one scalar with a destructor is still
// returned in memory, as it is passed by address (a virtual call's
// result stopped the build with an internal error); one without a
// destructor comes back in a register. The exit status is the number of
// the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in -O0 -O2; do \
// RUN:   %korvoyorcf -Xc=cp+bool --c++11 -Xretstruct=2 $o -s %t/prog.o %s && \
// RUN:   python3 %S/../../../e2e/fixrelocs.py %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.out
// RUN: FileCheck %s < %t/runs.out
// CHECK:      -O0: 42
// CHECK-NEXT: -O2: 42

int destroyed;
struct Kept { int v; Kept(int x) : v(x) {} ~Kept() { destroyed += v; } };
struct Plain { int v; };
struct Base {
  virtual Kept kept(int k) { return Kept(k); }
  virtual Plain plain(int k) { Plain p = {k * 2}; return p; }
};
struct Derived : Base {
  Kept kept(int k) { return Kept(k + 100); }
  Plain plain(int k) { Plain p = {k * 3}; return p; }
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
  return 42;
}
