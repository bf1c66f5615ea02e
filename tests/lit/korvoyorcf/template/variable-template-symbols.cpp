// The symbols of variable template instances, named as g++ names them: a
// const instance whose address is taken is local (and unmangled-internal:
// no "L"), a mutable one is weak (every unit that uses it defines it), an
// explicit specialization and an explicit instantiation are ordinary
// definitions, a namespace's instance is nested in it, a "static"
// template's instance is local, and an instance used only for its value
// (size<short>) has no symbol at all.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp --c++14 -s %t/sym.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/sym.o > %t/syms
// RUN: FileCheck %s < %t/syms
// RUN: not grep _Z4size %t/syms
// CHECK-DAG: OBJECT  LOCAL  DEFAULT {{.*}} _Z2piIdE
// CHECK-DAG: OBJECT  LOCAL  DEFAULT {{.*}} _Z2stIiE
// CHECK-DAG: OBJECT  GLOBAL DEFAULT {{.*}} _Z4zeroIcE
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _Z4zeroIiE
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _Z4zeroIsE
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _ZN1N2nzIlEE
template <class T> constexpr T pi = T(3);
template <class T> T zero = T(0);
template <> int zero<char> = 5;
namespace N {
template <class T> T nz = T(1);
}
template <class T> static T st = T(2);
template <class T> constexpr int size = sizeof(T);
const double* addr() { return &pi<double>; }
int use() { return zero<int> + zero<char> + N::nz<long> + st<int> + size<short>; }
template short zero<short>;
