// Member functions and type information of a local class belong to their
// unit when the enclosing function is defined only there: a second unit
// with a static function of the same name and a local class of the same
// name keeps its own members (the linker merged them when they were weak).
// In an inline function the local class is the same in every unit and its
// members stay weak. The exit status is the number of the first failed
// check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp+rtti --c++11 -O0 -s %t/rtti.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/rtti.o | FileCheck --check-prefix=SYMS %s
// Linked without type information (it needs the C++ run-time library).
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/other.o %S/Inputs/local-class-other.cpp
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// SYMS-DAG: LOCAL {{.*}} ._ZZL4pickvEN1L3getEv
// SYMS-DAG: LOCAL {{.*}} ._ZZL4pickvEN1L4kindEv
// SYMS-DAG: LOCAL {{.*}} ._ZZL4pickvEN1L5Inner4deepEv
// SYMS-DAG: LOCAL {{.*}} _ZTIZL4pickvE1L
// SYMS-DAG: LOCAL {{.*}} ._ZZ5outervEN1M3getEv
// SYMS-DAG: WEAK {{.*}} ._ZZ6sharedvEN1S3getEv
// SYMS-NOT: {{GLOBAL|WEAK}} {{.*}}_ZZL4pickv

struct Base {
  virtual int kind() { return 0; }
};

static int pick() {
  struct L : Base {
    int get() { return 1; }
    int kind() { return 10; }
    struct Inner {
      int deep() { return 100; }
    };
  };
  L l;
  Base* b = &l;
  L::Inner in;
  return l.get() + b->kind() + in.deep();
}

int outer() {
  struct M {
    int get() { return 5; }
  };
  M m;
  return m.get();
}

inline int shared() {
  struct S {
    int get() { return 7; }
  };
  S s;
  return s.get();
}

int other_pick();
int other_shared();

int main() {
  if (pick() != 111) return 1;
  if (other_pick() != 222) return 2;
  if (outer() != 5) return 3;
  if (shared() != 7 || other_shared() != 7) return 4;
  return 42;
}
