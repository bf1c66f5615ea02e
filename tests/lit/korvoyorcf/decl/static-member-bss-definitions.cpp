// A static data member defined without an initializer ("int S::x;") was a
// common symbol: a second unit defining the same member linked silently
// and the two definitions merged. It is a definition in .bss, as g++ has
// it (C++ has no tentative definitions), so the second definition is a
// link error. Namespace-scope variables were already so; a member of a
// class template instance stays a weak definition.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/a.o %s
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/b.o %S/Inputs/static-member-bss-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/a.o | FileCheck %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-nm %t/ref.o | FileCheck --check-prefix=REF %s
// RUN: %fixrelocs %t/a.o %t/b.o
// RUN: not powerpc64-linux-gnu-ld -r -o %t/ab.o %t/a.o %t/b.o 2>&1 | FileCheck --check-prefix=DUP %s
// CHECK-DAG: B _ZN1S1dE
// CHECK-DAG: B _ZN1S1xE
// CHECK-DAG: B _ZN1N1hE
// CHECK-DAG: V _ZN1AIlE1tE
// REF-DAG: B _ZN1S1dE
// REF-DAG: B _ZN1S1xE
// REF-DAG: B _ZN1N1hE
// REF-DAG: u _ZN1AIlE1tE
// DUP: multiple definition of {{.*}}S::x
// DUP-NOT: multiple definition
struct S { static int x; static double d[4]; };
int S::x;
double S::d[4];
namespace N { int h; }
template <class T> struct A { static T t; };
template <class T> T A<T>::t;
template struct A<long>;
