// A vector intrinsic variant nothing implements is named at the call, and
// the compilation stops rather than calling a routine no library has.
// Without the vector unit the name is an ordinary routine.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=1 -s %t.s %s 2>&1 | FileCheck --check-prefix=UNBUILT %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xaltivec=0 -DCASE=3 -s %t.off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.off.s
#if CASE == 1
// UNBUILT: vmx-intrinsic-match.c([[@LINE+2]]){{.*}}intrinsic call "vec_unpack2sh" has no implementation
// UNBUILT: korvoyorcf: the intrinsic "vec_unpack2sh" on these operand types is not available yet
vector signed short f(vector signed char a, vector signed char b) { return vec_unpack2sh(a, b); }
#elif CASE == 3
int vec_add(int, int);
// OFF: bl .vec_add
int f(int a, int b) { return vec_add(a, b); }
#endif
