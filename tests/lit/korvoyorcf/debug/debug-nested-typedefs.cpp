// A class's nested typedef is one entry, inside its class, whichever
// declaration reaches it first: a member of another class declared with
// it named a copy outside the class ("diff d" for "Box<int>::diff d").
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Holder' -ex 'whatis Holder::d' %t.o 2>&1 | FileCheck %s
template <class T> struct Box {
  typedef T value_type;
  typedef long diff;
  T v;
  value_type get() const { return v; }
};
struct Holder {
  Box<int>::diff d;
};
int first() { Box<int> b; b.v = 1; return b.get(); }
int second() { Holder h; h.d = 2; return (int)h.d; }
int main() { return first() + second() - 3; }

// CHECK:      type = struct Holder {
// CHECK-NEXT:     Box<int>::diff d;
// CHECK-NEXT: }
// CHECK-NEXT: type = Box<int>::diff
