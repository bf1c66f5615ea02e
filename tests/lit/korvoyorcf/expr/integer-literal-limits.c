// Integer literals at the 64-bit limit in each base keep their value; one
// more is too large, whatever digit carries it out.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error
char d[18446744073709551615ull == ~0ull && 18446744073709551610ull + 5 == ~0ull ? 1 : -1];
char x[0xffffffffffffffffull == ~0ull && 0xFFFFFFFFFFFFFFF0ull + 15 == ~0ull ? 1 : -1];
char o[01777777777777777777777ull == ~0ull ? 1 : -1];
char small[1234567890 == 1234567890LL && 0x7f == 127 && 0777 == 511 ? 1 : -1];
unsigned long long d1 = 18446744073709551616ull;
// CHECK: integer-literal-limits.c(8,{{[0-9]+}}): error: integer constant is too large
unsigned long long d2 = 18446744073709551620ull;
// CHECK: integer-literal-limits.c(10,{{[0-9]+}}): error: integer constant is too large
unsigned long long d3 = 99999999999999999999ull;
// CHECK: integer-literal-limits.c(12,{{[0-9]+}}): error: integer constant is too large
unsigned long long x1 = 0x10000000000000000ull;
// CHECK: integer-literal-limits.c(14,{{[0-9]+}}): error: integer constant is too large
unsigned long long o1 = 02000000000000000000000ull;
// CHECK: integer-literal-limits.c(16,{{[0-9]+}}): error: integer constant is too large
