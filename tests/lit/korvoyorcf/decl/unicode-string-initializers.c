// In C, where wchar_t and char16_t are both unsigned short here, an array
// of unsigned short takes a wide or a UTF-16 literal, an array of unsigned
// int a UTF-32 one (u"..." was refused). gcc -std=c11 -fshort-wchar
// -pedantic-errors agrees.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t
unsigned short a[] = u"hi";
unsigned short b[] = L"hi";
unsigned int c[] = U"hi";
struct S { unsigned short n[3]; } s = {u"ab"};
typedef char sizes[sizeof a == 6 && sizeof b == 6 && sizeof c == 12 ? 1 : -1];
unsigned int d[] = u"hi";
// CHECK: ([[@LINE-1]],19): error 145: a value of type "unsigned short [3]" cannot be used to initialize an entity of type "unsigned int []"
char e[] = L"hi";
// CHECK: ([[@LINE-1]],11): error 145:
