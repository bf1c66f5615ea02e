// Pointers to members whose class is a member of a dependent class
// ("M C::value_type::*", "M C::In::type::*", "R (C::value_type::*)() const",
// "M Id<T>::type::*") in function template signatures and class templates'
// typedefs: the class
// is the dependent name, so the call deduces C from its other argument and M
// from the member's type, and the class is what substitution makes of the
// name (the call was rejected: no instance matched; with M given, the
// instance's name was not available yet; over a class template's instance
// the member was not available yet). The output and the external names are
// g++'s; a name that is no class once substituted deduces nothing.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include --no_code_gen -DERRORS %s 2>&1 | FileCheck %s
// CHECK: error: no instance of function template "by_id" matches the argument list
// CHECK-NEXT: argument types are: (int, int A::*)
#include <stdio.h>
struct A { int x; double d; int twice() const { return 2 * x; } };
struct Box { typedef A value_type; struct In { typedef A type; }; };
template <class C, class M> M get(const C&, M C::value_type::*pd, const A& a) { return a.*pd; }
template <class C> int get_int(const C&, int C::value_type::*pd, const A& a) { return a.*pd; }
template <class C, class M> M deep(const C&, M C::In::type::*pd, const A& a) { return a.*pd; }
template <class C, class R> R call(const C&, R (C::value_type::*pf)() const, const A& a) { return (a.*pf)(); }
template <class C> struct Holder {
  typedef double C::value_type::*member;
  member m;
  double read(const typename C::value_type& a) const { return a.*m; }
};
template <class C> double through(const C&, double C::value_type::*pd, const A& a) {
  Holder<C> h = {pd};
  return h.read(a);
}
template <class T> struct Id { typedef T type; };
template <class T, class M> M by_id(const T& t, M Id<T>::type::*pd) { return t.*pd; }
template <class T> struct Sel {
  typedef int Id<T>::type::*ptr;
  typedef int (Id<T>::type::*fn)() const;
};
int main() {
  Box b;
  A a = {21, 2.5};
  printf("%d %g %d %g %d %g\n", get(b, &A::x, a), get(b, &A::d, a), get_int(b, &A::x, a), deep(b, &A::d, a),
         call(b, &A::twice, a), through(b, &A::d, a));
  Sel<A>::ptr p = &A::x;
  Sel<A>::fn f = &A::twice;
  printf("%d %d %d\n", by_id(a, &A::x), a.*p, (a.*f)());
#ifdef ERRORS
  int i = 3;
  by_id(i, &A::x);
#endif
  return 0;
}
