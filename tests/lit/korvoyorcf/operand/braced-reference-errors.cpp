// A braced list makes a temporary, which a reference to non-const cannot
// bind (error 463, as g++ -std=c++11 -fsyntax-only refuses the same lines).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'

struct P { int a, b; };
int m(P& p) { return p.a; }
int n(int& i) { return i; }
int ok(const P& p, P&& q) { return p.a + q.b; }

int use() {
  // CHECK: braced-reference-errors.cpp(13,11): error 463: initial value of reference to non-const must be an lvalue
  return m({1, 2}) + ok({1, 2}, {3, 4});
}
// CHECK: braced-reference-errors.cpp(16,23): error 463: initial value of reference to non-const must be an lvalue
int use2() { return n({3}); }
// A functional cast to a reference type with a braced list: the same
// temporary; more than one element is too many.
typedef int& IR;
typedef const long& CLR;
void casts(int x) {
  IR{x} = 7;
  long b = CLR{1, 2};
  (void)b;
}
// CHECK: braced-reference-errors.cpp([[@LINE-4]],5): error 463: initial value of reference to non-const must be an lvalue
// CHECK: braced-reference-errors.cpp([[@LINE-4]],{{[0-9]+}}): error 147: too many initializer values
// To a class: the list initializes the temporary as a whole, so its first
// member takes "{1, 2}" below and the constructor gets one list argument
// (g++ -pedantic-errors rejects the same lines); one level of braces for a
// scalar.
struct Q { Q(int x, int y) : s(x + y) {} int s; };
typedef const P& CP;
typedef const Q& CQ;
typedef const int& CI;
typedef P& NP;
int class_casts() {
  return CP{{1, 2}}.b + CQ{{3, 4}}.s + CI{{1}} + NP{1, 2}.a;
}
// CHECK: braced-reference-errors.cpp([[@LINE-2]],16): error 147: too many initializer values
// CHECK: braced-reference-errors.cpp([[@LINE-3]],26): error 290: no instance of constructor "Q::Q" matches the argument list
// CHECK: braced-reference-errors.cpp([[@LINE-4]],42): error 2503-D: only one level of braces is allowed on an initializer for an object of type "const int"
// CHECK: braced-reference-errors.cpp([[@LINE-5]],{{[0-9]+}}): error 463: initial value of reference to non-const must be an lvalue
