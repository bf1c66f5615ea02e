// A constructor inherited from an instance of a base's constructor template
// ("using B::B;") is named as that instance: "CI1"/"CI2", the base, the
// instance's template arguments, and the parameter types of the template's
// own signature ("_ZN1DCI11BIiEET_i"), with all its parameters and their
// defaults (one constructor, not one per number of arguments, whose names
// would collide). Before, it was named as a plain function of the
// instance's parameter types ("_ZN1DCI11BEii"). Inherited constructors no
// construction uses are not defined. (g++ also names the comdat groups of
// its constructors "C5"; we make no groups, so only defined symbols are
// compared.)
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort -u > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _ZN1DCI11BIiEEPT_S3_
// CHECK: _ZN1DCI11BIiEET_i
// CHECK: _ZN1DCI21BIiEEPT_S3_
// CHECK: _ZN1DCI21BIiEET_i
// CHECK: _ZN1EIlECI11BIcEET_i
// CHECK: _ZN1EIlECI21BIcEET_i
// CHECK: _ZN2ns1FCI1NS_1GEIPKcEET_RKS1_
// CHECK-NOT: CI{{.*}}B
struct B {
  int v;
  template <class T> B(T t, int k = 5) : v(int(t) * 10 + k) {}
  template <class T> B(T* p, T* q) : v(*p + *q) {}
  template <class T> B(T, T, T) : v(0) {}
  B(double d) : v(int(d)) {}
};
struct D : B { using B::B; int e = 7; };
template <class U> struct E : B { using B::B; U u = 2; };
namespace ns {
struct G {
  template <class T> G(T, const G&) {}
  G() {}
};
struct F : G { using G::G; };
}
int use() {
  int x = 42;
  D a(1), b(2, 3), c(&x, &x);
  E<long> e('\1');
  ns::G g;
  ns::F f("s", g);
  return a.v + b.v + c.v + e.v;
}
