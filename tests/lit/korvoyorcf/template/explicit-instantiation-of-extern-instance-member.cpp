// "extern template struct C<char>;" then "template int C<char>::g() const;"
// (the C++ library's ostream::flush, made for the streams of a unit that
// declares basic_ostream<char> extern): the member the unit explicitly
// instantiates is defined here (weak, as g++ does), the instance's other
// members are left to another unit. Before, g was left undefined too.
// RUN: %korvoyorcf -Xc=cp --c++11 -s %t.o %s
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck %s
// CHECK-NOT: {{[TW]}} ._ZNK1CIcE1hEv
// CHECK: W ._ZNK1CIcE1gEv
// CHECK-NEXT: U ._ZNK1CIcE1hEv
// CHECK-NOT: {{[TW]}} ._ZNK1CIcE1hEv
template <typename T> struct C {
  int f() const { return g() + h(); }
  int g() const;
  int h() const;
};
template <typename T> int C<T>::g() const { return 7; }
template <typename T> int C<T>::h() const { return 8; }
extern template struct C<char>;
template int C<char>::g() const;
int use(const C<char> &c) { return c.f(); }
