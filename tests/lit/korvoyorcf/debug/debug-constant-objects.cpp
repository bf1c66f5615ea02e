// Unoptimised, a namespace-scope constant whose value is a class object or
// an array gets storage though only constant expressions read it, as g++
// gives it at -O0: the debugger prints it from there (it had no
// description at all). With or without -g alike; optimised, such a
// constant still gets none. Scalar constants keep their description by
// value.
// REQUIRES: gdb-multiarch, powerpc64-linux-gnu-nm
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'print nb' -ex 'print np' -ex 'print N::inner' -ex 'print unused' \
// RUN:   -ex 'print table' -ex 'print plain' -ex 'print count' -ex 'print f::local' %t.o 2>&1 | FileCheck %s
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck --check-prefix=NM %s
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O0 -s %t.nog.o %s
// RUN: powerpc64-linux-gnu-nm %t.nog.o | FileCheck --check-prefix=NM %s
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O2 -g -s %t.o2.o %s
// RUN: powerpc64-linux-gnu-nm %t.o2.o | FileCheck --check-prefix=OPT %s
template <class T> struct Box { T v; constexpr Box(T x) : v(x) {} constexpr T get() const { return v; } };
struct P { int a, b; };
constexpr Box<int> nb{7};
constexpr P np{1, 2};
namespace N { constexpr Box<short> inner{-2}; }
constexpr P unused{3, 4};
constexpr int table[3] = {5, 6, 7};
const P plain = {8, 9};
constexpr int count = 11;
static_assert(nb.get() + np.b + table[1] == 15, "");
int f() {
  static constexpr Box<int> local{4};
  int arr[nb.get() + np.a + N::inner.get() + local.get() + count];
  return sizeof(arr);
}

// CHECK:      $1 = {v = 7}
// CHECK-NEXT: $2 = {a = 1, b = 2}
// CHECK-NEXT: $3 = {v = -2}
// CHECK-NEXT: $4 = {a = 3, b = 4}
// CHECK-NEXT: $5 = {5, 6, 7}
// CHECK-NEXT: $6 = {a = 8, b = 9}
// CHECK-NEXT: $7 = 11
// CHECK-NEXT: $8 = {v = 4}

// NM-DAG: r _ZL2nb
// NM-DAG: r _ZL2np
// NM-DAG: r _ZN1NL5innerE
// NM-DAG: r _ZL6unused
// NM-DAG: r _ZL5table
// NM-DAG: r _ZL5plain
// NM-NOT: _ZL5count

// OPT-NOT: {{_ZL2nb|_ZL2np|_ZN1NL5innerE|_ZL6unused|_ZL5table|_ZL5plain|_ZL5count}}
