// C++11: "inline" on a function after its definition is ill-formed; strict
// mode says so (1754) and the function stays out of line; other modes make
// it inline. (g++ accepts it even with -pedantic-errors.)
// RUN: not %korvoyorcf -Xc=arm -Xstd=cpp11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
// RUN: %korvoyorcf -Xc=cp -Xstd=cpp11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=LAX --allow-empty %s

int f() { return 1; }
inline int f();
// CHECK: inline-after-definition.cpp([[@LINE-1]],11): error 1754: function "f()" cannot be declared inline after its definition at line [[@LINE-2]]
inline int g() { return 2; }
inline int g();
int h() { return f() + g(); }
// LAX-NOT: {{.}}
