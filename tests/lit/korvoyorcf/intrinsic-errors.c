// Intrinsic calls the instructions cannot take stop with the message at
// the call. A register number must be a constant 0..31 for __reg, __freg
// and __vreg alike (a non-constant __freg/__vreg never reads register 0).
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=1 -s %t.s %s 2>&1 | FileCheck --check-prefix=REG %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=2 -s %t.s %s 2>&1 | FileCheck --check-prefix=FREG %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=3 -s %t.s %s 2>&1 | FileCheck --check-prefix=VREG %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=4 -s %t.s %s 2>&1 | FileCheck --check-prefix=FRAME %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=5 -s %t.s %s 2>&1 | FileCheck --check-prefix=RET %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=6 -s %t.s %s 2>&1 | FileCheck --check-prefix=LIT %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=7 -s %t.s %s 2>&1 | FileCheck --check-prefix=PENDING %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=8 -s %t.s %s 2>&1 | FileCheck --check-prefix=FIELD %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=9 -s %t.s %s 2>&1 | FileCheck --check-prefix=HINT %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=10 -s %t.s %s 2>&1 | FileCheck --check-prefix=SETREG %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCASE=11 -s %t.s %s 2>&1 | FileCheck --check-prefix=SETFREG %s
#if CASE == 1
// REG: intrinsic-errors.c([[@LINE+1]],{{.*}}): error: reg expects constant 0..31
long long f(void) { return __reg(32); }
#elif CASE == 2
// FREG: intrinsic-errors.c([[@LINE+1]],{{.*}}): error: freg/vreg expects constant 0..31
double f(unsigned n) { return __freg(n); }
#elif CASE == 3
// VREG: intrinsic-errors.c([[@LINE+1]],{{.*}}): error: freg/vreg expects constant 0..31
int f(unsigned n) { __vreg(n); return 0; }
#elif CASE == 4
// FRAME: error: invalid argument to __builtin_frame_address
void *f(void) { return __builtin_frame_address(-1); }
#elif CASE == 5
// RET: error: invalid argument to __builtin_return_address
void *f(int k) { return __builtin_return_address(k); }
#elif CASE == 6
// LIT: error: intrinsic "__builtin_mtfsb0" needs a constant as argument 1
void f(int x) { __builtin_mtfsb0(x); }
#elif CASE == 7
// A row whose variants are not built stops clearly rather than becoming a call.
// PENDING: korvoyorcf: the intrinsic "vec_unpack2sh" on these operand types is not available yet
vector signed short f(vector signed char a) { return vec_unpack2sh(a, a); }
#elif CASE == 8
// A field the instruction cannot hold (mtfsfi's field number is 0..7).
// FIELD: error: argument 1 of intrinsic "__builtin_mtfsfi" must be a literal between 0 and 7
void f(void) { __builtin_mtfsfi(8, 0); }
#elif CASE == 9
// HINT: error: argument 3 of intrinsic "__builtin_dcbt3" must be 0, 8 or 10
void f(char *p) { __builtin_dcbt3(p, 0, 16); }
#elif CASE == 10
// SETREG: intrinsic-errors.c([[@LINE+1]],{{.*}}): error: reg expects constant 0..31
void f(unsigned n) { __setreg(n, 1); }
#elif CASE == 11
// SETFREG: error: freg/vreg expects constant 0..31
void f(void) { __setfreg(32, 1.0); }
#endif
