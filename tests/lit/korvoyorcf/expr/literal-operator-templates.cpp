// Literal operator templates: their declarations take no function
// parameters and the template parameters "<char...>"; a number whose
// suffix has both a raw operator and a template is ambiguous; constexpr
// literal operators (templates, raw and cooked ones) give constants. g++
// -std=c++11 -pedantic-errors -fsyntax-only rejects the same lines (the
// raw operator beside a template already at the declaration).
// (Run-time uses: corpus cxx_literal_operator_templates.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error' --implicit-check-not=warning
template <char... C> constexpr int operator"" _n() { return sizeof...(C); }
template <char... C> int operator"" _p(int);
// CHECK: ([[@LINE-1]],25): error 2658: a literal operator template cannot have any parameters
template <class T> int operator"" _t();
// CHECK: ([[@LINE-1]],23): error 2659: a literal operator template must have a template parameter list equivalent to "<char ...>"
template <int... C> int operator"" _i();
// CHECK: ([[@LINE-1]],24): error 2659: a literal operator template must have a template parameter list equivalent to "<char ...>"
constexpr int operator"" _r(const char* s) { return s[0]; }
constexpr unsigned long long operator"" _k(unsigned long long v) { return v * 1000; }
static_assert(123_n == 3 && 0x10_n == 4 && 1.5e2_n == 5, "");
static_assert(12_r == '1' && 3_k == 3000, "");
int operator"" _both(const char*);
template <char...> int operator"" _both();
int twice = 12_both;
// CHECK: ([[@LINE-1]],12): error 2646: ambiguous literal operators and/or literal operator template:
int text = "ab"_n;
// CHECK: ([[@LINE-1]],11): error 2645: user-defined literal operator not found
