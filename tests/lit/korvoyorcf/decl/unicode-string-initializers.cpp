// Character arrays initialized from string literals with a prefix: each of
// C++'s wchar_t, char16_t and char32_t takes its own prefix only (wchar_t
// and char16_t have the same size here; char16_t arrays refused u"...").
// The same as g++ -std=c++11.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t
char16_t a[] = u"hi";
char16_t b[4] = {u"ab"};
char32_t c[] = U"hi";
wchar_t d[] = L"hi";
char e[] = u8"hi";
struct S { char16_t n[4]; char32_t m[2]; } s = {u"abc", U"z"};
typedef char sizes[sizeof a == 6 && sizeof b == 8 && sizeof c == 12 && sizeof d == 3 * sizeof(wchar_t) && sizeof s == 16 ? 1 : -1];
char16_t f[] = L"hi";
// CHECK: ([[@LINE-1]],15): error 145: a value of type "const wchar_t [3]" cannot be used to initialize an entity of type "char16_t []"
wchar_t g[] = u"hi";
// CHECK: ([[@LINE-1]],14): error 145: a value of type "const char16_t [3]" cannot be used to initialize an entity of type "wchar_t []"
char h[] = U"hi";
// CHECK: ([[@LINE-1]],11): error 145: a value of type "const char32_t [3]" cannot be used to initialize an entity of type "char []"
char16_t i[2] = u"hi";
// CHECK: ([[@LINE-1]],16): error 145: a value of type "const char16_t [3]" cannot be used to initialize an entity of type "char16_t [2]"
