// Values of file-scope constant expressions (sizes, offsets, alignments,
// type selection, casts, character constants, conditionals): each sizes an
// array whose bound is negative when the value is wrong. The cross gcc
// accepts this file with the same target layout; only warnings may come.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: not grep -E "error [0-9]+:" %t.out
// RUN: FileCheck %s < %t.out
struct S { char c; int i; double d; short s[3]; };
union U { char c; double d; };
enum E { E0, E1 = 5, E2 };
struct S s;
int arr[10];
char v1[sizeof(struct S) == 24 ? 1 : -1];
char v2[__builtin_offsetof(struct S, d) == 8 ? 1 : -1];
char v3[__builtin_offsetof(struct S, s[2]) == 20 ? 1 : -1];
char v4[sizeof arr / sizeof arr[0] == 10 ? 1 : -1];
char v5[sizeof "abc" == 4 ? 1 : -1];
char v6[sizeof(union U) == 8 ? 1 : -1];
char v7[E2 == 6 ? 1 : -1];
char v8[sizeof(1 ? 'a' : 2.0) == 8 ? 1 : -1];
char v9[sizeof('a') == 4 ? 1 : -1];
char v10[(int)3.9 == 3 && (unsigned char)300 == 44 ? 1 : -1];
char v11[_Generic(1.0f, float: 1, default: -1)];
char v12[_Generic((short)1 + (short)1, int: 1, default: -1)];
char v13[_Alignof(double) == 8 ? 1 : -1];
char v14[__builtin_choose_expr(1, 1, -1)];
char v15[__builtin_types_compatible_p(int, signed) ? 1 : -1];
char v16[!__builtin_types_compatible_p(int, unsigned) ? 1 : -1];
char v18[sizeof(s.i) == 4 && sizeof (&s)[0] == 24 ? 1 : -1];
char v19[sizeof(arr + 1) == 4 ? 1 : -1];
// CHECK: file-scope-values.c([[@LINE+1]],{{[0-9]+}}): warning 175: expression has no effect
char v20[1 ? 1 : (2, 3)];
char v21[sizeof(int[E2]) == 24 ? 1 : -1];
char v22['\377' == -1 ? 1 : -1];
char v23[L'x' == 120 ? 1 : -1];
// CHECK: file-scope-values.c([[@LINE+2]],{{[0-9]+}}): warning 516: pointless comparison
// CHECK: file-scope-values.c([[@LINE+1]],{{[0-9]+}}): warning 68: integer conversion resulted in a change of sign
char v24[-1 < 0u ? -1 : 1];
char v25[(long long)1 << 40 > 0 ? 1 : -1];
char v26[sizeof(arr[0] + 1.0f) == 4 && sizeof(arr[0] + 1.0) == 8 ? 1 : -1];
char v27[(int*)0 == 0 && sizeof((char*)16 + 1) == 4 ? 1 : -1];
// CHECK: file-scope-values.c([[@LINE+2]],{{[0-9]+}}): warning 1458: __real/__imag applied to real value
// CHECK: file-scope-values.c([[@LINE+1]],{{[0-9]+}}): warning 1458: __real/__imag applied to real value
char w1[(int)__real__ 2.5 == 2 && (int)__imag__ 3 == 0 ? 1 : -1];
char w2[(int)__imag__ (1.0 + 4.0i) == 4 && (int)__real__ (1.0 + 4.0i) == 1 ? 1 : -1];
char w3[__builtin_choose_expr(0, -1, 1)];
char w4[_Generic((char)1, char: 1, signed char: -1, unsigned char: -1, default: -1)];
char w5[_Generic("x", char *: 1, default: -1)];
