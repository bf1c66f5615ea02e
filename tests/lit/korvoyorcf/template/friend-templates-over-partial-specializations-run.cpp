// Friend templates named through a partly dependent qualifier: "template
// <class T> friend int A<T*>::f();" (also under a second header for a
// member template, and "P<T, int>::f") names the member of the partial
// specialization of that pattern. As in g++, f of every instance of A gets
// access (the primary's A<int>::f too). In a class template, "P<T, X>"
// with no partial specialization of that pattern for an instance takes the
// primary's member, as g++ does; in a plain class it is refused (70, the
// class is not defined), as is a member the partial specialization does
// not declare (136). Before, each form stopped as not available.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -DBAD %s > %t/bad.out 2>&1
// RUN: FileCheck %s < %t/bad.out --implicit-check-not='): error'
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DBAD %s > %t/gxx-bad.out 2>&1
// RUN: grep -c 'error:' %t/gxx-bad.out | grep -qx 3
extern "C" int printf(const char*, ...);
template <class T> struct A { int f(); template <class U> int g(U); };
template <class T> struct A<T*> { int f(); template <class U> int g(U); };
template <class T, class S> struct P { int f(); };
template <class T> struct P<T, int> { int f(); };
class B {
  int s = 1;
  template <class T> friend int A<T*>::f();
  template <class T> template <class U> friend int A<T*>::g(U);
  template <class T> friend int P<T, int>::f();
};
template <class T> int A<T>::f() { B b; return b.s + 99; }
template <class T> int A<T*>::f() { B b; return b.s + 10; }
template <class T> template <class U> int A<T>::g(U) { return 200; }
template <class T> template <class U> int A<T*>::g(U u) { B b; return b.s + static_cast<int>(u); }
template <class T, class S> int P<T, S>::f() { return 300; }
template <class T> int P<T, int>::f() { B b; return b.s + 30; }
template <class X> class C {
  int s = 5;
  template <class T> friend int A<T*>::f();
  template <class T> friend int P<T, X>::f();
public:
  int get() const { return s; }
};
#ifdef BAD
class D {
  int s = 1;
  template <class T> friend int P<T, char>::f();
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 70: incomplete type is not allowed
  template <class T> friend int A<T*>::nope();
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 136: class template "A<T *>" has no member "nope"
};
struct E { int peek() { B b; return b.s; } };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 266-D: member "B::s" (declared at line {{[0-9]+}}) is inaccessible
#endif
int main() {
  A<int*> a; A<char**> c; A<int> p; P<char, int> q; P<char, long> r;
  printf("%d %d %d %d %d\n", a.f(), c.f(), p.f(), a.g(4), c.g(5L));
  printf("%d %d %d\n", p.g(1), q.f(), r.f());
  C<int> ci; C<long> cl;
  printf("%d %d\n", ci.get(), cl.get());
  return 0;
}
