// Member class templates (and member classes of class templates) defined
// outside their classes through namespaces and nested classes:
// "N::FB::DS", "N::S::I::B", "S::I::B<U*>", "N::X<T>::B", "N::X<T>::A::B".
// The namespaces and classes before the last "::" are the owner's. Before,
// "N::FB::DS" and "S::I::B" were "expected an identifier" (the member's
// name was taken after the first "::") and "N::X<T>::B" stopped as a
// nested member class.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck %s
extern "C" int printf(const char*, ...);
namespace N {
struct FB {
  struct SB { int s; };
  template <class F, class R> class DS;
};
struct S {
  template <class U> struct B { int f() const { return 1; } };
  struct I { template <class U> struct B; };
};
template <class T> struct X {
  struct B;
  struct A { struct B; };
};
}  // namespace N
template <class F, class R> class N::FB::DS final : public N::FB::SB {
 public:
  int get() const { return s + sizeof(F) * 10 + sizeof(R) * 100; }
};
template <class U> struct N::S::B<U*> { int f() const { return 2 + sizeof(U) * 10; } };
template <class U> struct N::S::I::B { int f() const { return 3 + sizeof(U) * 10; } };
template <class U> struct N::S::I::B<U&> { int f() const { return 4; } };
template <class T> struct N::X<T>::B { T t; int f() const { return 5 + sizeof(T) * 10 + t; } };
template <class T> struct N::X<T>::A::B { int f() const { return 6 + sizeof(T) * 10; } };
struct P {
  struct Q { template <class U> struct C; };
};
template <class U> struct P::Q::C { int f() const { return 7; } };
template <class U> struct P::Q::C<U*> { int f() const { return 8 + sizeof(U) * 10; } };
namespace N {
int from_inside() { return S::I::B<char>().f() + FB::DS<char, char>().get(); }
}  // namespace N
int main() {
  N::FB::DS<int, short> d;
  d.s = 1;
  N::X<char>::B xb;
  xb.t = 2;
  printf("%d %d %d %d\n", d.get(), N::S::B<int>().f(), N::S::B<double*>().f(), N::S::I::B<short>().f());
  printf("%d %d %d %d\n", N::S::I::B<int&>().f(), xb.f(), N::X<int>::A::B().f(), N::from_inside());
  printf("%d %d\n", P::Q::C<int>().f(), P::Q::C<short*>().f());
  return 0;
}
#ifdef BAD
template <class U> struct P::R::C {};
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 136: class "P" has no member "R"
template <class U> struct P::Q::D {};
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 245: qualified name is not a member of class "P::Q" or its base classes
// CHECK-NOT: error
#endif
