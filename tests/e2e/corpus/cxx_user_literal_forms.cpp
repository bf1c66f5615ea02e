// User-defined literals of every form: cooked unsigned long long and long
// double, raw (const char*), a literal operator template, character and
// string literals (char, wide and UTF-16/32), constexpr literals in
// static_assert, and units kept in a small strong type with operators.
#include <stdio.h>
#include <stddef.h>
// Literal suffixes turn number, character and string tokens into values, and static_assert checks
// several of them while compiling. Lengths all become metres in one struct, so adding and
// comparing need no unit handling. Cooked suffixes receive a parsed value, while the raw and
// template ones receive the token's spelling. main combines both kinds and prints the results.
struct Meters { double v; };
constexpr Meters operator"" _m(long double v) { return Meters{(double)v}; }
constexpr Meters operator"" _m(unsigned long long v) { return Meters{(double)v}; }
constexpr Meters operator"" _km(long double v) { return Meters{(double)(v * 1000)}; }
constexpr Meters operator"" _km(unsigned long long v) { return Meters{(double)v * 1000}; }
constexpr Meters operator+(Meters a, Meters b) { return Meters{a.v + b.v}; }
constexpr bool operator<(Meters a, Meters b) { return a.v < b.v; }
constexpr unsigned long long operator"" _KiB(unsigned long long v) { return v * 1024; }
static_assert(4_KiB == 4096, "kib");
static_assert(1_m < 2_m && 999.5_m < 1_km, "order");
// Counts the characters of the spelling except digit separators, so 1.5e3 gives 5 and 0x10 gives
// 4: point, exponent mark and prefix count too.
int digits_raw(const char* s) { int n = 0; while (*s) n += (*s++ != '\'' ? 1 : 0); return n; }
int operator"" _digits(const char* s) { return digits_raw(s); }
template <char... Cs> struct Count { static const int value = sizeof...(Cs); };
template <char... Cs> constexpr int operator"" _len() { return Count<Cs...>::value; }
static_assert(12345_len == 5, "template literal");
static_assert(0x1F_len == 4, "hex spelled");
// The shift binds tighter than the |, so the leading digit moves up by the number of digits after
// it: 101101 gives 32 + 8 + 4 + 1 = 45.
template <char C, char... Rest> struct Bin { static const unsigned value = (C - '0') << sizeof...(Rest) | Bin<Rest...>::value; };
template <char C> struct Bin<C> { static const unsigned value = C - '0'; };
template <char... Cs> constexpr unsigned operator"" _b() { return Bin<Cs...>::value; }
static_assert(101101_b == 45, "binary");
constexpr int operator"" _ord(char c) { return c; }
// The length excludes the terminator. The factors 1, 10, 100 and 1000 in these overloads show
// which character type was chosen.
constexpr size_t operator"" _n(const char*, size_t n) { return n; }
constexpr size_t operator"" _n(const wchar_t*, size_t n) { return n * 10; }
constexpr size_t operator"" _n(const char16_t*, size_t n) { return n * 100; }
constexpr size_t operator"" _n(const char32_t*, size_t n) { return n * 1000; }
static_assert("abc"_n == 3 && L"ab"_n == 20 && u"a"_n == 100 && U"abcd"_n == 4000, "strings");
static_assert('A'_ord == 65, "char");
int main() {
  // Whole numbers take the unsigned long long overloads and fractions the long double ones: 5000 +
  // 300 + 250 + 12.5 = 5562.5.
  Meters run = 5_km + 300_m + 0.25_km + 12.5_m;
  printf("run %.2f m, longer %d\n", run.v, 5000_m < run);
  printf("raw digits %d %d %d\n", 123_digits, 1.5e3_digits, 0x10_digits);
  printf("bin %u %u kib %llu\n", 1111_b, 10000000_b, 3_KiB);
  printf("len %d ord %d n %u %u\n", 9876543210_len, 'z'_ord, (unsigned)"hello"_n, (unsigned)u"xy"_n);
  return 0;
}
