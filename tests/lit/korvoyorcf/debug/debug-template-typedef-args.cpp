// A template's type parameter bound to an argument written as a typedef is
// described by the type it stands for, as the instance is one whatever the
// argument's spelling: members, locals, parameters and return types
// declared with T show the type (the routine's return type too); a use of the typedef by name keeps it.
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'whatis k.by_param' -ex 'whatis k.by_name' -ex 'whatis kc.by_param' \
// RUN:   -ex 'whatis kp.by_ptr' -ex 'info functions twice' -ex 'ptype twice<int>' -ex 'whatis tp.head' \
// RUN:   %t.o 2>&1 | FileCheck %s
typedef int myint;
typedef const myint cmyint;
typedef myint *pmyint;
template <class T> struct Kept { T by_param; const T *by_ptr; myint by_name; };
template <class T> T twice(T v) { T w = v * 2; return w; }
template <class... Ts> struct Tup {};
template <class T, class... Ts> struct Tup<T, Ts...> { T head; Tup<Ts...> rest; };
Kept<myint> k;
Kept<cmyint> kc = {};
Kept<pmyint> kp;
Tup<myint, pmyint> tp;
int main() { myint a = 3; return twice(a) + k.by_param; }

// CHECK:      type = int
// CHECK-NEXT: type = myint
// CHECK-NEXT: type = const int
// CHECK-NEXT: type = int * const *
// CHECK:      int twice<int>(int);
// CHECK-NEXT: type = int (int)
// CHECK-NEXT: type = int
