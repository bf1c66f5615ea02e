// The invalid neighbours of a friend template named through a class
// template instance, each of which g++ refuses too: the instance must have
// a member template of that name; a qualified friend cannot be defined;
// another instance's member template is no friend.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
template<class T> struct A {
  T base;
  template<class U> int f(U u) const;
  int h;
};
class K {
  int s;
  // CHECK: friend-templates-of-instance-members-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class template "A<int>" has no member "g"
  template<class U> friend int A<int>::g(U) const;
  // CHECK: friend-templates-of-instance-members-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class template "A<int>" has no member "h"
  template<class U> friend int A<int>::h(U) const;
  // CHECK: friend-templates-of-instance-members-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 40:
  template<class U> friend int A<long>::f(U) const { return 0; }
  template<class U> friend int A<int>::f(U) const;
};
K k;
// CHECK: friend-templates-of-instance-members-errors.cpp([[@LINE+2]],{{[0-9]+}}): error 266-D: member "K::s"
// CHECK: detected during instantiation of "int A<char>::f(int) const"
template<class T> template<class U> int A<T>::f(U u) const { return k.s + (int)u; }
int main() { A<int> a = {1, 0}; A<char> c = {2, 0}; return a.f(1) + c.f(2); }
