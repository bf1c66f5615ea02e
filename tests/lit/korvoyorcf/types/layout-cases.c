// Sizes, alignments and offsets of the data model and of the layout forms a
// random oracle reaches rarely: each is a static assertion that the cross gcc
// (same data model) and korvoyorcf must both accept.
// REQUIRES: powerpc-linux-gnu-gcc
// RUN: powerpc-linux-gnu-gcc -mlong-double-64 -fsigned-char -funsigned-bitfields -std=gnu11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --no_code_gen %s 2>&1 | count 0
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --no_code_gen -DWRONG %s 2>&1 | FileCheck --check-prefix=WRONG %s
#define A(e) _Static_assert(e, #e)

// Scalars: int, long and pointers 4 bytes, long long and double 8 aligned 8,
// long double is double.
A(sizeof(long) == 4 && _Alignof(long) == 4);
A(sizeof(void *) == 4 && sizeof(void (*)(void)) == 4);
A(sizeof(long long) == 8 && _Alignof(long long) == 8);
A(sizeof(long double) == 8 && _Alignof(long double) == 8);
A(sizeof(_Bool) == 1 && sizeof(enum { e1 = 1 }) == 4);
A(sizeof(float _Complex) == 8 && _Alignof(double _Complex) == 8);
A((char)-1 < 0);

// Member designators of offsetof: nested members and array elements.
struct in { char c; short s[3]; };
struct out { int i; struct in a[4]; double d; struct { char x; long long y; } n; };
A(sizeof(struct in) == 8 && _Alignof(struct in) == 2);
A(__builtin_offsetof(struct out, a[2].s[1]) == 4 + 2 * 8 + 2 + 2);
A(__builtin_offsetof(struct out, d) == 40);
A(__builtin_offsetof(struct out, n.y) == 56);
A(sizeof(struct out) == 64 && _Alignof(struct out) == 8);

// Unions and flexible array members.
union u { char c[5]; int i; };
struct flex { short n; double tail[]; };
A(sizeof(union u) == 8 && _Alignof(union u) == 4);
A(sizeof(struct flex) == 8 && __builtin_offsetof(struct flex, tail) == 8);

// Bit fields: MSB first, a field does not cross its type's unit, zero width
// ends the unit, unnamed fields do not align the structure.
struct bits { unsigned a : 3; unsigned char b : 6; int : 0; char c; long long d : 33; };
A(sizeof(struct bits) == 16 && __builtin_offsetof(struct bits, c) == 4);
struct unnamed { char c; int : 5; };
A(sizeof(struct unnamed) == 2 && _Alignof(struct unnamed) == 1);
struct ll_bits { char c; long long x : 60; };
A(sizeof(struct ll_bits) == 16);

// #pragma pack: values, push/pop with names, pack() back to the default.
#pragma pack(push, outer, 2)
struct p2 { char c; double d; };
#pragma pack(push, 1)
struct p1 { char c; int i; };
#pragma pack(pop, outer)
struct p0 { char c; int i; };
#pragma pack(4)
struct p4 { char c; double d; };
#pragma pack()
struct pd { char c; double d; };
A(sizeof(struct p2) == 10 && _Alignof(struct p2) == 2);
A(sizeof(struct p1) == 5 && __builtin_offsetof(struct p1, i) == 1);
A(sizeof(struct p0) == 8);
A(sizeof(struct p4) == 12 && _Alignof(struct p4) == 4);
A(sizeof(struct pd) == 16);

// Packed and aligned attributes on structures, members and typedefs.
struct __attribute__((packed)) pk { char c; int i; short s; };
struct pm { char c; int i __attribute__((packed)); };
struct __attribute__((aligned(32))) al { char c; };
struct am { char c; int i __attribute__((aligned(16))); };
typedef int int8a __attribute__((aligned(8)));
struct at { char c; int8a i; };
A(sizeof(struct pk) == 7 && _Alignof(struct pk) == 1);
A(sizeof(struct pm) == 5 && __builtin_offsetof(struct pm, i) == 1);
A(sizeof(struct al) == 32 && _Alignof(struct al) == 32);
A(sizeof(struct am) == 32 && __builtin_offsetof(struct am, i) == 16);
A(sizeof(struct at) == 16 && __builtin_offsetof(struct at, i) == 8);
A(sizeof(struct al[3]) == 96);

#ifdef WRONG
// WRONG: static assertion failed with "sizeof(struct out) == 60"
A(sizeof(struct out) == 60);
// WRONG: static assertion failed with "__builtin_offsetof(struct bits, c) == 1"
A(__builtin_offsetof(struct bits, c) == 1);
#endif
