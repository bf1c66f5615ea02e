// Literal operator declarations: the parameter lists a literal operator may
// take, its linkage and its suffix; the name written as one token
// (operator ""_x) is the same name as the spaced form (operator "" _x).
// g++ agrees on each (its own size_t aside). (No stop message may follow
// the last message checked.)
// RUN: %korvoyorcf -Xc=cp --c++11 --wchar_t_keyword --display_error_number --no_code_gen %s > %t.out 2>&1 || true
// RUN: FileCheck %s < %t.out
// RUN: printf 'int operator ""_z(const char *);\nint operator "" _z(const char *);\nint operator ""_w(int);\nint operator ""w(char);\nint operator "x"_v(char);\n' > %t.one.cpp
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %t.one.cpp > %t.one 2>&1 || true
// RUN: FileCheck --check-prefix=ONE %s < %t.one
// ONE-NOT: error
// ONE: (3,4): error 2652: invalid integer parameter type ("int") for literal operator
// ONE-NOT: error
// ONE: (4,13): warning 2665: a user-provided literal suffix must begin with "_"
// ONE-NOT: error
// ONE: (5,13): error 2644: invalid literal operator name
// ONE-NOT: error
// ONE-NOT: is not available yet
typedef unsigned int size_t;
// CHECK-NOT: error
int operator "" _a(const char *);
int operator "" _b(unsigned long long);
int operator "" _c(long double);
int operator "" _d(char);
int operator "" _e(const char *, size_t);
int operator "" _f(const wchar_t *, size_t);
int operator "" _g(int);
// CHECK: ([[@LINE-1]],4): error 2652: invalid integer parameter type ("int") for literal operator; expected char, wchar_t, char16_t, char32_t, or unsigned long long
int operator "" _h(double);
// CHECK: ([[@LINE-1]],4): error 2653: invalid floating-point parameter type ("double") for literal operator; expected long double
int operator "" _i(char *, size_t);
// CHECK: ([[@LINE-1]],4): error 2654: invalid first parameter type ("char *") for literal operator; pointer to non-const type is not allowed
int operator "" _j(const char *, int);
// CHECK: ([[@LINE-1]],4): error 2655: invalid second parameter type ("int") for literal operator; must be size_t
int operator "" _k(const int *, size_t);
// CHECK: ([[@LINE-1]],4): error 2656: invalid pointer parameter type ("const int *") for literal operator; expected char const*, wchar_t const*, char16_t const*, or char32_t const*
int operator "" _l(const char *, size_t, int);
// CHECK: ([[@LINE-1]],4): error 2650: too many parameters for this literal operator
int operator "" _m();
// CHECK: ([[@LINE-1]],4): error 2649: at least one parameter expected for a literal operator
int operator "" _n(...);
// CHECK: ([[@LINE-1]],4): error 2657: a literal operator cannot have an ellipsis parameter
int operator "" _o(const wchar_t *);
// CHECK: ([[@LINE-1]],4): error 2651: invalid parameter type "const wchar_t *" for literal operator
int operator "" x(const char *);
// CHECK: ([[@LINE-1]],13): warning 2665: a user-provided literal suffix must begin with "_"
extern "C" int operator "" _p(const char *);
// CHECK: ([[@LINE-1]],15): error 2648: a literal operator cannot have extern "C" name linkage
// CHECK-NOT: error
// CHECK-NOT: is not available yet
