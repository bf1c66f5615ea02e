// The invalid neighbours of a friend conversion function template, each of
// which g++ refuses too: without a class there is no conversion function to
// name; the class must have a conversion function template of that type
// form; a qualified friend cannot be defined; a friend naming "operator
// T*" does not befriend "operator T".
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
class K;
template<class T, class C> struct dep { typedef C type; };
extern K& kref;
struct X {
  template<class T> operator T() const { return T(((typename dep<T, K>::type&)kref).s); }
  template<class T> operator T*() const;
};
struct Y { operator int() const; };
class K {
  int s;
  // CHECK: friend-conversion-templates-errors.cpp([[@LINE+1]],27): error 438:
  template<class T> friend operator T();
  // CHECK: friend-conversion-templates-errors.cpp([[@LINE+1]],30): error 136: class "Y" has no member "operator T"
  template<class T> friend Y::operator T() const;
  // CHECK: friend-conversion-templates-errors.cpp([[@LINE+1]],30): error 136: class "X" has no member "operator const T&"
  template<class T> friend X::operator const T&() const;
  // CHECK: friend-conversion-templates-errors.cpp([[@LINE+1]],30): error 40:
  template<class T> friend X::operator T() const { return T(); }
  template<class U> friend X::operator U*() const;
};
K k;
K& kref = k;
// CHECK: friend-conversion-templates-errors.cpp(11,{{[0-9]+}}): error 266-D: member "K::s"
int main() { X x; int i = x; return i; }
