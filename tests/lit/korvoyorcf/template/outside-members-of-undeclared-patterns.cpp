// A member defined outside its class template through a pattern that
// neither the template nor any partial specialization declares
// ("template<class T> void A<T&>::f() {}" where only A<T*> is declared)
// names no class: "incomplete type is not allowed" when the primary
// template is only declared, "template argument list must match the
// parameter list" when it is defined (g++: "invalid use of incomplete
// type"). Before, such definitions were accepted (and one over a defined
// primary was taken as the primary's member). The members of the patterns
// that are declared still run.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck %s
extern "C" int printf(const char*, ...);
template <class T> struct A;
template <class T> struct A<T*> { int f(); static int v; };
template <class T> int A<T*>::f() { return 10 + sizeof(T); }
template <class T> int A<T*>::v = 3;
template <class T, class U = int> struct B {
  int f();
  template <class V> struct I;
};
template <class T> struct B<T*, char> { int f(); };
template <class T, class U> int B<T, U>::f() { return 1; }
template <class T> int B<T*, char>::f() { return 2; }
template <class T, class U> template <class V> struct B<T, U>::I { int g() { return 5; } };
template <class... P> struct C { int f(); };
template <class... P> int C<P...>::f() { return sizeof...(P); }
template <int N> struct D { int f(); };
template <int N> int D<N>::f() { return N; }
int main() {
  printf("%d %d %d %d\n", A<double*>().f(), A<char*>::v, B<int*>().f(), B<int*, char>().f());
  printf("%d %d %d\n", B<char>::I<int>().g(), C<int, char, long>().f(), D<7>().f());
  return 0;
}
#ifdef BAD
template <class T> int A<T&>::f() { return 0; }
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 70: incomplete type is not allowed
template <class T> int A<T&>::v = 1;
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 70:
template <class T> int B<T&>::f() { return 0; }
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 500: template argument list must match the parameter list
// Too few parameters for B's own: B<T> is B<T, int>.
template <class T> int B<T>::f() { return 0; }
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 500:
template <class T> int B<T*, long>::f() { return 0; }
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 500:
template <class T, class U> int B<U, T>::f() { return 0; }
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 500:
template <class T> struct A<T&>::M {};
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 70:
template <class T> template <class V> struct B<T&, char>::I {};
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 500:
// A declared pattern that has no such member.
template <class T> template <class V> struct B<T*, char>::I {};
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 136: class template "B" has no member "I"
template <int N> int D<N + 1>::f() { return 0; }
// CHECK: outside-members-of-undeclared-patterns.cpp([[@LINE-1]],{{[0-9]+}}): error 500:
// CHECK-NOT: error
#endif
