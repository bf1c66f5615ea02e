// C++14 digit separators: a quote between two digits of an integer or
// floating constant (decimal, hexadecimal, octal, binary; fraction and
// exponent) is dropped from the value, also in #if and a stringized
// argument keeps it; binary constants are C++14 too. A quote anywhere else
// is an error, a message on the digits points at the source character;
// before C++14 the quote starts a character literal as it did.
// RUN: %korvoyorcf -Xc=cp --c++14 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=warning --implicit-check-not=error
// RUN: %korvoyorcf -Xc=cp --c++14 -E %s | FileCheck %s --check-prefix=PP
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t11 2>&1 || true
// RUN: FileCheck %s --check-prefix=CXX11 < %t11
static_assert(1'000'000 == 1000000, "");
// CXX11: ([[@LINE-1]],15): error 254: expected a ","
static_assert(0xFF'FF'00'00u == 0xFFFF0000u, "");
static_assert(07'77 == 0777 && 0b1010'1010 == 170 && 1'2'3 == 123, "");
static_assert(1'234.5'6e1'0 == 1234.56e10 && 3'0.2'5f == 30.25f, "");
static_assert(1'000'000'000'000LL == 1000000000000LL && sizeof(1'0) == sizeof(int), "");
#if 999'999 < 1'000'000
int in_if = 1;
#endif
#define S(x) #x
const char* text = S(1'000);
// PP: const char* text = "1'000";
int e1 = 1''0;
// CHECK: ([[@LINE-1]],10): error 25: quoted string should contain at least one character
// CHECK: ([[@LINE-2]],10): error 65: expected a ";"
int e2 = 1'_x;
// CHECK: ([[@LINE-1]],10): error 19: extra text after expected end of number
int e3 = 0x'1;
// CHECK: ([[@LINE-1]],9): error 22: invalid hexadecimal number
// CHECK: ([[@LINE-2]],11): error 19: extra text after expected end of number
double e4 = 1.'5;
// CHECK: ([[@LINE-1]],14): error 19: extra text after expected end of number
int e5 = 0'8;
// CHECK: ([[@LINE-1]],11): error 24: invalid octal digit
