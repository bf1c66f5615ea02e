// Constant expressions fold through the operand layer: each bound below is
// 1 when the folded value is the one C gives and -1 (error 94/95) otherwise.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
// CHECK-NOT: error {{[0-9]+}}
int a1[sizeof(int) == 4 ? 1 : -1];
int a2[(unsigned char)300 == 44 ? 1 : -1];
int a3[-1 < 0u ? -1 : 1];
int a4["abc"[1] == 'b' ? 1 : -1];
int a5[(1 << 3) + (10 % 3) == 9 ? 1 : -1];
int a6[((long long)1 << 40) > 0 ? 1 : -1];
enum { E1 = 5, E2 = E1 * 2 };
int a7[E2 == 10 ? 1 : -1];
int a8[(int)2.9 == 2 ? 1 : -1];
int a9[(char)-1 < 0 ? 1 : -1];
int a10[(0 ? 1 : 2.0) == 2.0 ? 1 : -1];
int a11[sizeof(1 ? (short)1 : (char)1) == 4 ? 1 : -1];
// CHECK: file-scope-folding.c([[@LINE+1]],{{[0-9]+}}): error 39: division by zero
int a12[1 / 0];
// CHECK-NOT: error {{[0-9]+}}
