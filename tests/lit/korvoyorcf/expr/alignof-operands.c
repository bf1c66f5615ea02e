// __alignof__ of expression operands: the alignment of the type, raised by a
// variable's or member's aligned attribute and lowered by packing. Each value
// is the cross gcc's for the same declarations (a negative bound when ours
// differs).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | count 0
struct S { char c; double d; int i __attribute__((aligned(16))); } s;
struct __attribute__((packed)) P { char c; int i; } p;
struct Q { char c; int i __attribute__((packed)); } q;
int v __attribute__((aligned(32)));
int arr[4];
struct S *ps;
typedef int A8 __attribute__((aligned(8)));
A8 w;
struct T { A8 c; } t;
char a1[__alignof__(s) == 16 ? 1 : -1];
char a2[__alignof__(s.d) == 8 ? 1 : -1];
char a3[__alignof__(s.i) == 16 ? 1 : -1];
char a4[__alignof__(p.i) == 1 ? 1 : -1];
char a5[__alignof__(v) == 32 ? 1 : -1];
char a6[__alignof__(arr[1]) == 4 ? 1 : -1];
char a7[__alignof__((v)) == 32 ? 1 : -1];
char a8[__alignof__(q.i) == 1 ? 1 : -1];
char a9[__alignof__(p) == 1 ? 1 : -1];
char a10[__alignof__(&s) == 4 ? 1 : -1];
char a11[__alignof__(s.c + 1LL) == 8 ? 1 : -1];
char a12[__alignof__(ps->i) == 16 ? 1 : -1];
char a13[__alignof__(w) == 8 ? 1 : -1];
char a14[__alignof__(t.c) == 8 ? 1 : -1];
