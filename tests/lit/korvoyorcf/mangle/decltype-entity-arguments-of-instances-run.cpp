// A member template's decltype return type that names its class template
// instance's non-type argument designating an object or a member ("*P"
// of "int* P", "R" of "int& R", "o.*P" and "(o.*F)()" of member pointers):
// the argument is spelled "adL_Z" name "E" in the expression, as g++ does
// (it stopped: "mangled names of decltype operands of this form is not
// available yet"). The output and the external names are g++'s.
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
#include <stdio.h>
struct S { int a; long b; int twice() const { return 2 * a; } };
int g = 40;
int& rg = g;
int inc(int x) { return x + 1; }
template <int* P> struct ByPointer { template <class T> static auto add(T t) -> decltype(t + *P) { return t + *P; } };
template <int& R> struct ByReference { template <class T> static auto add(T t) -> decltype(t + R) { return t + R; } };
template <class M, M S::*P> struct ByMember {
  template <class O> static auto get(O& o) -> decltype(o.*P) { return o.*P; }
  template <class O> static auto get_through(O* o) -> decltype(o->*P) { return o->*P; }
};
template <int (S::*F)() const> struct ByMemberFunction {
  template <class O> static auto call(const O& o) -> decltype((o.*F)()) { return (o.*F)(); }
};
int main() {
  S s = {5, 7};
  printf("%d %d %d %ld %ld %d %d\n", ByPointer<&g>::add(2), ByReference<g>::add(3), ByMember<int, &S::a>::get(s),
         ByMember<long, &S::b>::get(s), ByMember<long, &S::b>::get_through(&s), ByMemberFunction<&S::twice>::call(s),
         inc(8));
  return 0;
}
