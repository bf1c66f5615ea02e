// The symbols of static data member template instances, named as g++
// names them: an instance of a member defined outside its class is weak
// (every unit that uses it defines it; g++ makes it unique), also one of a
// class template's member and one named through an object; an explicit
// specialization is an ordinary definition; a constexpr member given its
// value only in the class is defined by no unit that takes its address
// without a definition outside the class (C++14), so the reference stays
// undefined.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp --c++14 -s %t/sym.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/sym.o | FileCheck %s
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _ZN1S1mIiEE
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _ZN1S1mIlEE
// CHECK-DAG: OBJECT  GLOBAL DEFAULT {{.*}} _ZN1S1mIcEE
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _ZN1CIcE1nIiEE
// CHECK-DAG: NOTYPE  GLOBAL DEFAULT  UND _ZN1S1vIiEE
struct S {
  template <class T> static constexpr T v = T(7);
  template <class T> static T m;
};
template <class T> T S::m = T(2);
template <> char S::m<char> = 'c';
template <class U> struct C {
  template <class T> static T n;
};
template <class U> template <class T> T C<U>::n = T(sizeof(U) + 1);
const int* a() { return &S::v<int>; }
int b(S s) { return S::m<int> + s.m<long> + C<char>::n<int> + S::v<short>; }
