// The trivial copy assignments of classes are named and defined only when
// something names them (an explicit call, an address taken); a plain
// assignment is a bitwise copy and the unused ones get neither a name nor
// a symbol, however deep the classes nest, with debug information or
// without. (The reference compiler makes even the explicit call a bitwise
// copy and defines nothing for it; calling the weak definition is as valid.)
// REQUIRES: powerpc64-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -g -s %t/ours-g.o %s
// RUN: for o in ours ours-g; do powerpc64-linux-gnu-nm %t/$o.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -E '^_Z' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/$o.txt; done
// RUN: diff %t/ours.txt %t/ours-g.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK:      _Z4callRN1O1I1SERKS1_ global
// CHECK-NEXT: _Z4copyRN1O1IERKS0_ global
// CHECK-NEXT: _ZN1O1I1SaSERKS1_ weak
// CHECK-NEXT: _ZN1OaSERKS_ weak
// CHECK-NOT:  _Z
struct O {
  struct I {
    struct S { int m; } s;
    int n;
  } i;
  int k;
};
void call(O::I::S& a, const O::I::S& b) { a.operator=(b); }
O& (O::*taken)(const O&) = &O::operator=;
void copy(O::I& a, const O::I& b) { a = b; }
