// A vector intrinsic variant nothing implements is named at the call, and
// the compilation stops rather than calling a routine no library has.
// A literal operand outside its instruction field stops at the call (it
// would encode another element, shift or scale).
// Without the vector unit the name is an ordinary routine.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=1 -s %t.s %s 2>&1 | FileCheck --check-prefix=UNBUILT %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=2 -DARG="vec_splat(a, 4)" -s %t.s %s 2>&1 | FileCheck --check-prefix=SPLAT %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=2 -DARG="vec_sld(a, a, 16)" -s %t.s %s 2>&1 | FileCheck --check-prefix=SLD %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=2 -DARG="(vector signed int)vec_splat_s8(16)" -s %t.s %s 2>&1 | FileCheck --check-prefix=SPLATIS %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=2 "-DARG=vec_splat(a, 3)" -s %t.ok.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xaltivec=0 -DCASE=3 -s %t.off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.off.s
#if CASE == 1
// UNBUILT: vmx-intrinsic-match.c([[@LINE+2]]){{.*}}intrinsic call "vec_unpack2sh" has no implementation
// UNBUILT: korvoyorcf: the intrinsic "vec_unpack2sh" on these operand types is not available yet
vector signed short f(vector signed char a, vector signed char b) { return vec_unpack2sh(a, b); }
#elif CASE == 2
// SPLAT: error: argument 2 of intrinsic "vspltw" must be a literal between 0 and 3
// SLD: error: argument 3 of intrinsic "vsldoi" must be a literal between 0 and 15
// SPLATIS: error: argument 1 of intrinsic "vspltisb" must be a literal between -16 and 15
vector signed int f(vector signed int a) { return ARG; }
#elif CASE == 3
int vec_add(int, int);
// OFF: bl .vec_add
int f(int a, int b) { return vec_add(a, b); }
#endif
