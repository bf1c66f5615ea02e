// Braced lists as call arguments that are errors: two overloads whose
// classes both take the list, a scalar given two elements, a list passed
// to "...". g++ -std=c++11 -fsyntax-only rejects the same lines.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct P { int x, y; };
struct Q { int a; Q(int v, int w) : a(v * w) {} };
struct R { int a; explicit R(int v) : a(v) {} };
void h(P);
void h(Q);
int one(int);
int r(R);
int r(long);
void f() {
  h({1, 2});
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 309: more than one instance of overloaded function "h" matches the argument list:
  one({1, 2});
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 147: too many initializer values
  void (*vp)(...) = 0;
  vp({1});
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2510: a brace-enclosed list cannot be passed for an ellipsis parameter
  h({1, 2, 3});
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error {{[0-9]+}}: no instance of overloaded function "h" matches the argument list
  r({5});
}
