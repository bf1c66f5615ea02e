// The value of a const pointer variable that is not constexpr ("int* const
// cp = &g;") is no constant expression: "V<cp>" was taken as V<&g>. It is
// now refused ("expression must have a constant value"), parenthesized or
// cast too, and for a null pointer value; g++ refuses the same lines.
// "&g", an array's name and an enclosing template's parameter stay valid.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -pedantic-errors -fsyntax-only %s 2> %t.gxx
// RUN: sed -n 's/^.*arguments.cpp:\([0-9]*\):[0-9]*: error:.*$/\1/p' %t.gxx | sort -un | tr '\n' ' ' | FileCheck --check-prefix=GXX %s
// REQUIRES: powerpc-linux-gnu-g++
// GXX: 22 24 26 28 {{$}}
int g;
int arr[2];
int* const cp = &g;
int* const np = 0;
const int* const ccp = &g;
template <int* P> struct V {};
template <const int* P> struct C {};
template <int* P> struct U { V<P> v; };
V<&g> ok1;
V<arr> ok2;
U<&g> ok3;
V<cp> e1;
// CHECK: (22,2): error 28: expression must have a constant value
V<(cp)> e2;
// CHECK: (24,2): error 28: expression must have a constant value
V<np> e3;
// CHECK: (26,2): error 28: expression must have a constant value
C<ccp> e4;
// CHECK: (28,2): error 28: expression must have a constant value
