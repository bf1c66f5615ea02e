// A variable of the global namespace whose type is an unnamed class or
// enumeration ("struct { int a; } gv;") is the unit's own, local to its
// object, and named as written: "gv", as g++ names it (it was "_ZL2gv",
// the name of a static variable); one declared static keeps "_ZL2sv", one
// of a namespace "_ZN1n2nvE". The members of a namespace's unnamed class
// are named after its generated name, "__C<n>", counted over the unit's
// unnamed classes and enumerations of namespaces in declaration order
// (gw's class, the second, was "__C1": numbered when first named); g++
// names them "._anon_<n>", local too. The other unit has a "gv" of its
// own; the program links and runs as the GNU build does, and the objects'
// symbols and bindings are g++'s but for the members' names.
// UNIT: Inputs/unnamed-type-variables-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* \([bBdD]\) \([a-z]\{1,3\}\|_ZL.*\|_ZN1n2nvE\)$/\1 \2/p' | sort > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^[0-9a-f]* \([bBdD]\) \([a-z]\{1,3\}\|_ZL.*\|_ZN1n2nvE\)$/\1 \2/p' | sort > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck --check-prefix=VARS %s < %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck --check-prefix=MEMBERS %s
// VARS: B tv
// VARS: d _ZL2sv
// VARS: d _ZN1n2nvE
// VARS: d arr
// VARS: d ev
// VARS: d gp
// VARS: d gv
// VARS: d gw
// MEMBERS-DAG: t ._ZN4__C21fEv
// MEMBERS-DAG: t ._ZN1n4__C61gEv
// MEMBERS-DAG: W ._ZN1T1gEv
// MEMBERS-DAG: W ._ZN1SUt_1hEv
// OUT: 1 3 4 5 6 7 8 2 9 100
#include <stdio.h>
struct { int a; } gv = {1};
struct { int b; int f() { return b + 1; } } gw = {2};
namespace n { struct { int c; int g() { return c; } } nv = {4}; }
static struct { int d; } sv = {5};
typedef struct { int e; int g() { return e; } } T;
T tv;
struct S { struct { int x; int h() { return x; } } m; };
enum { E1 = 2 } ev = E1;
struct { int a; } arr[2] = {{9}, {10}}, *gp = &arr[0];
long other_gv();
int main() {
  S s = {{7}};
  tv.e = 6;
  printf("%d %d %d %d %d %d %d %d %d %ld\n", gv.a, gw.f(), n::nv.g(), sv.d, tv.g(), s.m.h(), s.m.h() + 1, (int)ev, gp->a,
         other_gv());
  return 0;
}
