// Initializers of C declarations through the binary: the IL dump shows the
// constant each variable gets (designators, ranges, elided braces, strings),
// the sizes of arrays whose bound an initializer gave are checked with
// negative-size typedefs, and wrong initializers get their messages.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2> %t.err
// RUN: FileCheck --check-prefix=DUMP %s < %t.out
// RUN: FileCheck --check-prefix=GNU %s < %t.err --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=ANSI %s --implicit-check-not=error --implicit-check-not=warning

int i = 3;
// DUMP: VARIABLE sc_unspecified int SEQ{{[0-9.]+}} i/ ND  S= int 3
int a[] = { 1, 2, 3 };
// DUMP: a/ ND  S= int[] {1,2,3}
int b[5] = { [2] = 7, 8 };
// DUMP: b/ ND  S= int[] {DESGINATOR(2),7,8}
struct P { int x, y; } p = { .y = 2, .x = 1 };
// DUMP: p/ ND  S= struct-P {DESGINATOR({{[0-9a-f]+}}/y),2,DESGINATOR({{[0-9a-f]+}}/x),1}
struct Q { struct P pt; int n[2]; } q = { 1, 2, 3 };
// DUMP: q/ ND  S= struct-Q {{[{][{]}}1,2},{3}}
char s[] = "hi";
// DUMP: s/ ND  S= char[] "hi"
union V { int i; float f; } v = { .f = 1.5f };
// DUMP: v/ ND  S= union-V {DESGINATOR({{[0-9a-f]+}}/f),1.5}

int deduced[] = { [9] = 1, 2, 3 };
char text[] = { "hello" };
struct F { int n; int d[]; };
typedef char check_deduced[sizeof deduced == 48 ? 1 : -1];
typedef char check_text[sizeof text == 6 ? 1 : -1];
typedef char check_exact[sizeof(char[3]) == 3 ? 1 : -1];
char exact[3] = "abc";

// GNU: initializers.c([[@LINE+2]],19): warning 1176: excess initializers are ignored
// ANSI: initializers.c([[@LINE+1]],19): error 147: too many initializer values
int x[2] = { 1, 2, 3 };
// GNU: initializers.c([[@LINE+2]],16): error 137: struct "P" has no field "z"
// ANSI: initializers.c([[@LINE+1]],16): error 137: struct "P" has no field "z"
struct P pz = { .z = 1 };
// GNU: initializers.c([[@LINE+2]],13): error 176: subscript out of range
// ANSI: initializers.c([[@LINE+1]],13): error 176: subscript out of range
int z[2] = { [5] = 1 };
// GNU: initializers.c([[@LINE+2]],12): warning 1983: string literal too long -- excess characters ignored
// ANSI: initializers.c([[@LINE+1]],12): error 145: a value of type "char [4]" cannot be used to initialize an entity of type "char [2]"
char c[2] = "abc";
// A flexible array member takes an initializer only in GNU C, for a static
// object.
// ANSI: initializers.c([[@LINE+1]],18): error 1063: an initializer cannot be specified for a flexible array member
struct F f = { 1, { 2, 3 } };
