// GNU attributes after an array declarator belong to the declared member or
// object, not to the element type; #pragma pack caps the members of a
// structure with an aligned attribute; a parameter's array declarator takes
// restrict; the GNU type macros of the library headers; type attributes
// among the declaration specifiers apply to the type. The cross gcc (same
// data model) and korvoyorcf must both accept every assertion.
// REQUIRES: powerpc-linux-gnu-gcc
// RUN: powerpc-linux-gnu-gcc -mlong-double-64 -fsigned-char -funsigned-bitfields -std=gnu11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --no_code_gen %s 2>&1 | count 0
#define A(e) _Static_assert(e, #e)

struct T { int i; };
struct S1 { char c; struct T f[2] __attribute__((packed)); };
A(__builtin_offsetof(struct S1, f) == 1 && sizeof(struct S1) == 9);
struct S2 { char c; unsigned char f[3][4] __attribute__((aligned(16))); };
A(__builtin_offsetof(struct S2, f) == 16 && sizeof(struct S2) == 32 && _Alignof(struct S2) == 16);
A(sizeof(((struct S2 *)0)->f) == 12 && sizeof(((struct S2 *)0)->f[0]) == 4);
struct S3 { char c; int f[2] __attribute__((aligned(8))), g; };
A(__builtin_offsetof(struct S3, f) == 8 && __builtin_offsetof(struct S3, g) == 16);
char object[3] __attribute__((aligned(8)));
A(__alignof__(object) == 8 && sizeof(object) == 3);

#pragma pack(2)
struct __attribute__((aligned(8))) S4 { unsigned short a : 16, b : 7; double d; };
struct S5 { char c; double d; } __attribute__((aligned(16)));
#pragma pack()
A(__builtin_offsetof(struct S4, d) == 4 && sizeof(struct S4) == 16 && _Alignof(struct S4) == 8);
A(__builtin_offsetof(struct S5, d) == 2 && sizeof(struct S5) == 16 && _Alignof(struct S5) == 16);

void f1(int a[restrict 4]);
void f2(int a[const restrict static 4], int n, char b[restrict][n]);
void f3(int *restrict a);
void f3(int a[restrict]);

typedef __SIZE_TYPE__ size_type;
typedef __PTRDIFF_TYPE__ ptrdiff_type;
A(sizeof(size_type) == 4 && (size_type)-1 > 0);
A(sizeof(ptrdiff_type) == 4 && (ptrdiff_type)-1 < 0);

typedef char T3[3] __attribute__((aligned(8)));
struct S6 { char c; T3 t; };
A(_Alignof(T3) == 8 && sizeof(T3) == 3 && __builtin_offsetof(struct S6, t) == 8);
void f4(int a[2] __attribute__((unused)));
typedef int __attribute__((__mode__(__DI__))) int64_mode;
typedef unsigned int __attribute__((mode(QI))) uint8_mode;
A(sizeof(int64_mode) == 8 && sizeof(uint8_mode) == 1 && (uint8_mode)-1 == 255);
typedef short __attribute__((may_alias)) alias_short;
A(sizeof(alias_short) == 2);
