// Partial specializations of a member class template written outside its
// class: "template<class U> struct N::In<U*>" for a plain class N, and
// "template<class T> template<class U> struct O<T>::I<U*>" for a class
// template O, whose T is bound to each O instance's arguments both in the
// pattern and in the body (under the definition's own name for it). Both
// take part in choosing the instance's pattern beside the primary; before,
// both were "expected an identifier".
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck %s
extern "C" int printf(const char*, ...);
struct N {
  template <class U> struct In { int f() const { return 1; } };
};
template <class U> struct N::In<U*> { int f() const { return 100 + sizeof(U); } };
template <class U> struct N::In<const U> { int f() const { return 200 + sizeof(U); } };
template <class A, class B> struct Two {};
template <class T> struct O {
  template <class U> struct I { int v() const { return 1; } };
};
template <class T> template <class U> struct O<T>::I<U*> {
  int v() const { return 1000 + sizeof(T) * 10 + sizeof(U); }
};
// Another name for the enclosing parameter, and a pattern over it.
template <class X> template <class U> struct O<X>::I<Two<X, U> > {
  int v() const { return 2000 + sizeof(X) * 10 + sizeof(U); }
};
int main() {
  printf("%d %d %d %d\n", N::In<int>().f(), N::In<double*>().f(), N::In<const short>().f(), N::In<char**>().f());
  printf("%d %d %d\n", O<int>::I<char>().v(), O<int>::I<char*>().v(), O<double>::I<short*>().v());
  printf("%d %d\n", O<char>::I<Two<char, int> >().v(), O<char>::I<Two<int, int> >().v());
  return 0;
}
#ifdef BAD
// CHECK: error 245: qualified name is not a member of class "N"
template <class U> struct N::Out<U*> {};
// CHECK: error 847: this partial specialization would have been used to instantiate class template "N::In<long &>"
N::In<long&> early;
template <class U> struct N::In<U&> {};
// CHECK: error 136: {{.*}}"Missing"
template <class T> template <class U> struct O<T>::Missing<U*> {};
#endif
