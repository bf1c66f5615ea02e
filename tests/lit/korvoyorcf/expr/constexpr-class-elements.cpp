// Class objects made by constexpr constructors are constant values as
// elements of a constexpr aggregate and as constexpr initializers; a
// constructor or argument that is not constant is still error 28. g++
// -std=c++11 -fsyntax-only rejects the same lines.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'

struct C {
  int v;
  constexpr C(int x) : v(x) {}
};
struct W {
  C c;
  int n;
};
struct Outer {
  W w[2];
  C last;
};
struct Plain {
  int v;
  Plain(int x) : v(x) {}
};
struct PW {
  Plain p;
  int n;
};
int runtime();

constexpr C b = C(5);
constexpr W w = {C(4), 5};
constexpr Outer o = {{{C(1), 2}, {C(3), 4}}, C(6)};
static_assert(b.v == 5 && w.c.v == 4 && w.n == 5, "");
static_assert(o.w[1].c.v == 3 && o.last.v == 6, "");

// CHECK: constexpr-class-elements.cpp(37,19): error 28: expression must have a constant value
constexpr W bad = {C(runtime()), 1};
// CHECK: constexpr-class-elements.cpp(40,21): error 28: expression must have a constant value
// CHECK: constexpr-class-elements.cpp(40,0): error 2561: a constexpr variable must have a literal type
constexpr PW bad2 = {Plain(1), 2};
