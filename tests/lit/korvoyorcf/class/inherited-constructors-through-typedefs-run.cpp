// "using T::T;" inherits the constructors of the base class that T names
// when T is a typedef or an alias of it (the name after "::" is the last
// qualifier as written): a member typedef of a dependent base in a class
// template ("typedef B<T> base_type; using base_type::base_type;", as
// <regex>'s translators write it), an alias template's instance and a
// namespace-scope typedef. Each stopped with "has no member". The output
// is g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 1 12 3 46 5 7
#include <stdio.h>
template <class T> struct B {
  int v;
  B(int a) : v(a) {}
  B(T a, T b) : v(a * 10 + b) {}
};
template <class T> struct D : B<T> {
  typedef B<T> base_type;
  using base_type::base_type;
};
template <class T> using BA = B<T>;
struct E : BA<char> { using BA<char>::BA; };
typedef B<long> BL;
struct F : BL {
  using BL::BL;
  int w = 5;
};
namespace n { typedef B<short> BS; }
struct G : n::BS { using n::BS::BS; };
int main() {
  D<int> d(1);
  D<int> d2(1, 2);
  E e(3);
  F f(4, 6);
  G g(7);
  printf("%d %d %d %d %d %d\n", d.v, d2.v, e.v, f.v, f.w, g.v);
  return 0;
}
