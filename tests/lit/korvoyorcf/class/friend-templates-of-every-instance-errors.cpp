// The invalid neighbours of a friend naming a member of every instance of
// a class template, each of which g++ refuses too: the template must
// declare a member of that name (a member template under two headers, a
// conversion function template of that type form); a qualified friend
// cannot be defined; a member the friend does not name gets no access
// (in every instance).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
template<class T> struct A {
  T base;
  int f() const;
  int other() const;
  template<class U> int g(U u) const;
  template<class U> operator U*() const { return 0; }
};
class K {
  int s;
  // CHECK: friend-templates-of-every-instance-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class template "A<T>" has no member "missing"
  template<class T> friend int A<T>::missing() const;
  // CHECK: friend-templates-of-every-instance-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class template "A<T>" has no member "h"
  template<class T> template<class U> friend int A<T>::h(U) const;
  // CHECK: friend-templates-of-every-instance-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class template "A<T>" has no member "operator const U&"
  template<class T> template<class U> friend A<T>::operator const U&() const;
  // CHECK: friend-templates-of-every-instance-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 40:
  template<class T> friend int A<T>::f() const { return 0; }
  template<class T> friend int A<T>::f() const;
};
K k;
template<class T> int A<T>::f() const { return k.s; }
// CHECK: friend-templates-of-every-instance-errors.cpp([[@LINE+2]],{{[0-9]+}}): error 266-D: member "K::s"
// CHECK: detected during instantiation of class template "A<char>"
template<class T> int A<T>::other() const { return k.s; }
int main() { A<char> c = {2}; return c.f() + c.other(); }
