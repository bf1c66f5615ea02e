// A class lists the nested typedefs that something described uses, as the
// reference compiler's objects do, whichever entry uses one: a member
// function's type, a local of a routine written after the class, another
// class's member, a variable of the file.  An unused one is left out.  A
// nested typedef is one entry, inside its class, whichever declaration
// reaches it first: a member of another class declared with it named a copy
// outside the class ("diff d" for "Box<int>::diff d").  The typedefs come
// in the order the class's members first use them: the data members, then
// each listed function's return type and parameters (they came as declared).
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Box<int>' -ex 'ptype Holder' -ex 'whatis Holder::d' \
// RUN:   -ex 'whatis Box<int>::size_type' -ex 'ptype Box<int>::pointer' -ex 'whatis counter' -ex 'ptype Seq<int>' \
// RUN:   %t.o 2>&1 | FileCheck %s
template <class T> struct Box {
  typedef T value_type;
  typedef T *pointer;
  typedef short size_type;
  typedef long diff;
  typedef unsigned count_type;
  T v;
  value_type get() const { return v; }
};
struct Holder {
  Box<int>::diff d;
  typedef char unused_t;
};
Box<int>::count_type counter;
int first() { Box<int> b; b.v = 1; return b.get(); }
int second() { Box<int>::size_type n = 3; Holder h; h.d = 2; return n + (int)h.d; }
template <class T> struct Seq {
  typedef T *iterator;
  typedef unsigned size_type;
  typedef long diff;
  T data[4];
  size_type n;
  diff gap(iterator a, iterator b) const { return b - a; }
};
int third() { Seq<int> s; s.n = 0; return (int)s.gap(s.data, s.data + 1); }
int main() { return first() + second() - 6 + (int)counter + third() - 1; }

// CHECK:      type = struct Box<int> [with T = int] {
// CHECK-NEXT:     T v;
// CHECK-NEXT:   public:
// CHECK-NEXT:     value_type get(void) const;
// CHECK-EMPTY:
// CHECK-NEXT:     typedef T value_type;
// CHECK-NEXT:     typedef short size_type;
// CHECK-NEXT:     typedef long diff;
// CHECK-NEXT:     typedef unsigned int count_type;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Holder {
// CHECK-NEXT:     Box<int>::diff d;
// CHECK-NEXT: }
// CHECK-NEXT: type = Box<int>::diff
// CHECK-NEXT: type = short
// CHECK-NEXT: There is no field named pointer
// CHECK-NEXT: type = Box<int>::count_type
// CHECK-NEXT: type = struct Seq<int> [with T = int] {
// CHECK-NEXT:     T data[4];
// CHECK-NEXT:     size_type n;
// CHECK-NEXT:   public:
// CHECK-NEXT:     diff gap(iterator, iterator) const;
// CHECK-EMPTY:
// CHECK-NEXT:     typedef unsigned int size_type;
// CHECK-NEXT:     typedef long diff;
// CHECK-NEXT:     typedef T *iterator;
// CHECK-NEXT: }
