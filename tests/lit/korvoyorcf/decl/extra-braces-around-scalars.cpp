// Braces around a scalar member of an aggregate: "extra braces are
// nonstandard" (1005) in C++11 as before, a warning, wherever the aggregate
// is list-initialized; an error when the inner element is braced again.
// g++ -std=c++11 -pedantic is silent on one level (C++11 list-initializes
// the scalar) and rejects two levels; here one level stays a warning in
// every C++ dialect.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error' --implicit-check-not='): warning'
struct P { int a, b; };
P x{{1}, 2};
// CHECK: ([[@LINE-1]],4): warning 1005: extra braces are nonstandard
P y = {{{1}}, 2};
// CHECK: ([[@LINE-1]],7): error 1005: extra braces are nonstandard
// CHECK: ([[@LINE-2]],8): warning 1005: extra braces are nonstandard
void f(P);
void g() {
  f({{1}, 2});
  // CHECK: ([[@LINE-1]],5): warning 1005: extra braces are nonstandard
  P t = P{{5}, 6};
  // CHECK: ([[@LINE-1]],10): warning 1005: extra braces are nonstandard
  int w{4};
  P u{1, 2};
  (void)t; (void)w; (void)u;
}
