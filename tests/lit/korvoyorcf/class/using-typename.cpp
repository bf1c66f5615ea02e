// "typename" in a using-declaration: the name must denote a type (759);
// the host g++ does not check that outside templates.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error:

struct E {
  typedef int t;
  int f();
};
struct F : E {
  using typename E::t;
  // CHECK: using-typename.cpp(12,17): error: function "E::f()" is not a type name
  using typename E::f;
  t x;
};

namespace N {
typedef long T;
int g();
}
using typename N::T;
// CHECK: using-typename.cpp(22,15): error: function "N::g()" is not a type name
using typename N::g;
T v;
