// "template<class T> friend A<T>::operator T();" befriends only the
// conversion function to that form, in every instance: not another
// conversion function, a conversion function template or another member,
// nor a function outside A; the template must declare such a conversion
// function (136, as g++ refuses).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
template<class T> struct A {
  T v;
  operator T();
  operator T*();
  template<class U> operator U();
  int f();
};
class B {
  int s = 41;
  template<class T> friend A<T>::operator T();
  // CHECK: friend-conversions-of-every-instance-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class template "A<T>" has no member "operator T&"
  template<class T> friend A<T>::operator T&();
};
static B b;
// CHECK: friend-conversions-of-every-instance-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 266-D: member "B::s"
int g() { return b.s; }
template<class T> A<T>::operator T() { return (T)b.s; }
// CHECK: friend-conversions-of-every-instance-errors.cpp([[@LINE+2]],{{[0-9]+}}): error 266-D: member "B::s"
// CHECK: detected during instantiation of class template "A<int>"
template<class T> A<T>::operator T*() { return (T*)b.s; }
// CHECK: friend-conversions-of-every-instance-errors.cpp([[@LINE+2]],{{[0-9]+}}): error 266-D: member "B::s"
// CHECK: detected during instantiation of class template "A<int>"
template<class T> int A<T>::f() { return b.s; }
// CHECK: friend-conversions-of-every-instance-errors.cpp([[@LINE+2]],{{[0-9]+}}): error 266-D: member "B::s"
// CHECK: detected during instantiation of "A<int>::operator char()"
template<class T> template<class U> A<T>::operator U() { return (U)b.s; }
int main() {
  A<int> a = {1};
  int i = a;
  int* p = a;
  char c = a;
  return i + *p + c + a.f() + g();
}
