// A variable template's instance is described as the reference compiler
// describes it: a variable named by the template, with its mangled name,
// from which the debugger reads its full name; a member variable
// template's instances are not listed in their class.  A file-scope
// instance was named by its mangled name, so gdb knew no "pi<int>", and the
// class listed "count<int>" and "count<long>".
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++14 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Limits' -ex 'print pi<int>' -ex 'ptype pi<double>' \
// RUN:   -ex 'print Limits::count<long>' -ex 'info variables count' %t.o 2>&1 | FileCheck %s
template <class T> T pi = T(3);
struct Limits {
  template <class T> static T count;
  static int sum() { return count<int>; }
};
template <class T> T Limits::count = T(2);
int main() { Limits::count<long> = 7; return pi<int> + (int)pi<double> + Limits::sum() + (int)Limits::count<long>; }

// CHECK:      type = struct Limits {
// CHECK-NEXT:   public:
// CHECK-NEXT:     static int sum(void);
// CHECK-NEXT: }
// CHECK-NEXT: $1 = 3
// CHECK-NEXT: type = double
// CHECK-NEXT: $2 = 2
// CHECK:      int Limits::count<int>;
// CHECK-NEXT: long Limits::count<long>;
