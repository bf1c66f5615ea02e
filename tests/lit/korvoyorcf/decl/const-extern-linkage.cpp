// A const object at namespace scope has internal linkage unless declared
// extern, before too: a definition after "extern const T x;" defines the
// external object another unit refers to (it was a local symbol, and the
// other unit's reference failed to link). Symbols and their binding are
// the reference's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -v ' U$' | sed 's/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -v ' U$' | sed 's/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _ZL8internal local
// CHECK: _ZN2ns5in_nsE global
// CHECK: aggregate global
// CHECK: constructed global
// CHECK: scalar global

extern const int scalar;
const int scalar = 5;
struct S { int a; };
extern const S aggregate;
const S aggregate = {3};
struct T {
  int a;
  constexpr T(int x) : a(x) {}
};
extern const T constructed;
const T constructed(4);
namespace ns {
extern const int in_ns;
const int in_ns = 6;
}
const int internal = 7;
const int* use() {
  static const int* p = &internal;
  return p;
}
