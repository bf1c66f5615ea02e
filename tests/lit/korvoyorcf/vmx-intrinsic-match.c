// A vec_* call is matched against its row's typed variants by the TYs of
// its result and arguments; the routines here are declared by hand, so the
// back end's matching is what decides. A vector TY keeps its element kind:
// a signed-int add declared to return float matches no variant.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=1 -s %t.s %s 2>&1 | FileCheck --check-prefix=OVERLOAD %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=2 -s %t.s %s 2>&1 | FileCheck --check-prefix=SINGLE %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=3 -s %t.s %s 2>&1 | FileCheck --check-prefix=UNBUILT %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=4 -s %t.s %s 2>&1 | FileCheck --check-prefix=LITERAL %s
// Without the vector unit the name is an ordinary routine: the call stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xaltivec=0 -DCASE=5 -s %t.off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.off.s
#if CASE != 5
typedef vector signed int vsi;
typedef vector signed char vsc;
#endif
#if CASE == 1
vector float vec_add(vsi, vsi);
// OVERLOAD: vmx-intrinsic-match.c([[@LINE+1]]{{.*}}error: no instance of overloaded function "vec_add" matches the argument list
vector float f(vsi a, vsi b) { return vec_add(a, b); }
#elif CASE == 2
vsi vec_vaddfp(vsi, vsi);
// SINGLE: vmx-intrinsic-match.c([[@LINE+1]]{{.*}}error: argument types do not match for intrinsic function "vec_vaddfp"
vsi f(vsi a, vsi b) { return vec_vaddfp(a, b); }
#elif CASE == 3
// A variant nothing implements is named, then the compilation stops
// rather than calling a routine no library has.
vector signed short vec_unpack2sh(vsc, vsc);
// UNBUILT: vmx-intrinsic-match.c([[@LINE+2]]){{.*}}intrinsic call "vec_unpack2sh" has no implementation
// UNBUILT: korvoyorcf: the intrinsic "vec_unpack2sh" on these operand types is not available yet
vector signed short f(vsc a, vsc b) { return vec_unpack2sh(a, b); }
#elif CASE == 4
vsc vec_sld(vsc, vsc, int);
// LITERAL: vmx-intrinsic-match.c([[@LINE+1]]{{.*}}error: intrinsic "vsldoi" needs a constant as argument 3
vsc f(vsc a, vsc b, int k) { return vec_sld(a, b, k); }
#elif CASE == 5
int vec_add(int, int);
// OFF: bl .vec_add
int f(int a, int b) { return vec_add(a, b); }
#endif
