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
// PENDING: korvoyorcf: the intrinsic "__builtin_fre" is not available yet
double f(double x) { return __builtin_fre(x); }
#endif
