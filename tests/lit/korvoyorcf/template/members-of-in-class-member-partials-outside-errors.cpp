// Definitions outside the class template of members of partial
// specializations of its member class templates that its class declares:
// a pattern no partial specialization has names an instance over the
// parameters that is no class (70 while the member template is only
// declared, else 500; g++: "invalid use of incomplete type"); a member the
// partial specialization does not declare is 245 in the instances, as one
// of any class template's partial specialization is; a second definition
// is 248 where it stands.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --no_code_gen %s 2>&1 | FileCheck %s
template <class T> struct O {
  template <class U, class V> struct M;
  template <class U> struct M<U, int> { int f(); static int s; };
  template <class U, class V> struct D {};
  template <class U> struct D<U*, int> { int f(); };
  template <int N, int K> struct W {};
  template <int N> struct W<N, 0> { int f(); };
};
template <class T> template <class U> int O<T>::M<U, long>::f() { return 1; }
template <class T> template <class U> int O<T>::M<U, T>::f() { return 1; }
template <class T> template <class U> int O<T>::D<U&, int>::f() { return 5; }
template <class T> template <int N> int O<T>::W<N, 1>::f() { return 6; }
template <class T> template <class U> int O<T>::M<U, int>::g() { return 2; }
template <class T> template <class U> int O<T>::M<U, int>::f() { return 3; }
template <class T> template <class U> int O<T>::M<U, int>::f() { return 4; }
template <class T> template <class U> int O<T>::M<U, int>::t = 3;
template <class T> template <int N> int O<T>::W<N, 0>::f() { return N; }
int use() { return O<char>::M<int, int>().f() + O<char>::W<1, 0>().f() + O<char>::D<int*, int>().f(); }
// CHECK: (18,{{[0-9]+}}): error: incomplete type is not allowed
// CHECK: (19,{{[0-9]+}}): error: incomplete type is not allowed
// CHECK: (20,{{[0-9]+}}): error: template argument list must match the parameter list
// CHECK: (21,{{[0-9]+}}): error: template argument list must match the parameter list
// CHECK: (24,{{[0-9]+}}): error: class template "O" has already been defined at line 23
// CHECK: (22,{{[0-9]+}}): error: qualified name is not a member of class "O<char>::M<int, int>" or its base classes
// CHECK: detected during instantiation of class template "O<char>::M<int, int>" at line 27
// CHECK: (25,{{[0-9]+}}): error: qualified name is not a member of class "O<char>::M<int, int>" or its base classes
// CHECK-NOT: error:
