// A class nested in classes is its unit's own when the outermost is: in an
// unnamed namespace or in a function. Its members are then local symbols;
// those of a nest at namespace scope are not.
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t.o | FileCheck %s

// CHECK-DAG: LOCAL {{.*}} ._ZN12_GLOBAL__N_11A1B1C3getEv
// CHECK-DAG: LOCAL {{.*}} _ZN12_GLOBAL__N_11A1B1C1nE
// CHECK-DAG: LOCAL {{.*}} ._ZZ3usevEN1L1M3getEv
// CHECK-DAG: WEAK {{.*}} ._ZN1P1Q1R3getEv
// CHECK-DAG: GLOBAL {{.*}} _ZN1P1Q1R1nE
namespace {
struct A { struct B { struct C { static int n; int get() { return n; } }; }; };
int A::B::C::n = 3;
}  // namespace
struct P { struct Q { struct R { static int n; int get() { return n; } }; }; };
int P::Q::R::n = 4;
int use() {
  A::B::C c;
  P::Q::R r;
  struct L { struct M { int get() { return 5; } }; };
  L::M m;
  return c.get() + r.get() + m.get();
}
