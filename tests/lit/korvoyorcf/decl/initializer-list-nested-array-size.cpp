// The hidden array of a std::initializer_list of std::initializer_lists of
// constants is as large as its elements: the inner instance, named first
// by the outer list's type, is made before the array's size is taken (the
// array's symbol was sized 1 byte, not 3 elements of 8).
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd --c++11 -I%S/../../../e2e/include -O0 --no_warnings -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <initializer_list>
struct M {
  M(std::initializer_list<std::initializer_list<double> > rows) : n(static_cast<int>(rows.size())) {}
  int n;
};
int main() {
  M a = {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}};
  return a.n;
}
// CHECK: .size LV.0,24
// CHECK: .size LV.1,24
// CHECK: .size LV.2,24
// CHECK: .size LV.3,24
// CHECK-NOT: .size LV.
