// A vec_* call is resolved by the front end among its row's typed variants
// and matched again by the back end by the TYs of its result and arguments.
// A program's own declaration of an intrinsic name conflicts with the
// variants; a call no variant fits, or with a non-constant literal operand,
// stops in the front end; a variant nothing implements stops clearly.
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
// OVERLOAD: vmx-intrinsic-match.c([[@LINE+1]]{{.*}}error: declaration is incompatible with "vector float vec_add(vector float, vector float)"
vector float vec_add(vsi, vsi);
// The call takes the signed-int variant, whose result is no float.
// OVERLOAD: vmx-intrinsic-match.c([[@LINE+1]]{{.*}}error: return value type does not match the function type
vector float f(vsi a, vsi b) { return vec_add(a, b); }
#elif CASE == 2
// SINGLE: vmx-intrinsic-match.c([[@LINE+1]]{{.*}}error: argument of type "vsi" is incompatible with parameter (1 of vec_vaddfp) of type "vector float"
vsi f(vsi a, vsi b) { return vec_vaddfp(a, b); }
#elif CASE == 3
// A variant nothing implements is named, then the compilation stops
// rather than calling a routine no library has.
// UNBUILT: vmx-intrinsic-match.c([[@LINE+2]]){{.*}}intrinsic call "vec_unpack2sh" has no implementation
// UNBUILT: korvoyorcf: the intrinsic "vec_unpack2sh" on these operand types is not available yet
vector signed short f(vector signed char a, vector signed char b) { return vec_unpack2sh(a, b); }
#elif CASE == 4
// LITERAL: vmx-intrinsic-match.c([[@LINE+1]]{{.*}}error: expression must have a constant value
vsc f(vsc a, vsc b, int k) { return vec_sld(a, b, k); }
#elif CASE == 5
int vec_add(int, int);
// OFF: bl .vec_add
int f(int a, int b) { return vec_add(a, b); }
#endif
