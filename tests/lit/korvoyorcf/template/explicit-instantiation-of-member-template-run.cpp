// "template obo& obo::ins(long);" and "extern template ..." (the library's
// ostream.tcc): an explicit instantiation of a member function template
// of a class template instance named through a typedef, its arguments
// deduced from the declared type. Before, error 148 (incompatible
// declaration). The definition directive defines the instance in this
// unit (weak, as g++'s), the extern one leaves its instance to another;
// the program runs as g++'s does.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// CHECK-NOT: insImE
// CHECK: W _ZN2boIcE3insIlEERS0_T_
// CHECK-NOT: insImE
extern "C" int printf(const char*, ...);
template<class C> struct bo {
  template<typename V> bo& ins(V v);
  int x;
};
template<class C> template<typename V> bo<C>& bo<C>::ins(V v) { x = (int)v * 2; return *this; }
typedef bo<char> obo;
template obo& obo::ins(long);
extern template obo& obo::ins(unsigned long);
int main() { obo o; o.ins(3L); printf("%d\n", o.x); o.ins(5.5); printf("%d\n", o.x); return 0; }
