// A partial specialization of a member class template with more arguments
// than the member template has parameters is reported once, at the
// definition of the class template around it, as g++ reports it (before,
// only when an instance was made, and once for each instance): in the
// template's body, in a class nested in it, in a member class template
// of it. A pack or an expansion leaves the count to the instance; a
// default argument with commas and ">" inside counts as one.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
template <class A, class B> struct Two {};
template <class T> struct O {
  template <class U> struct P {};
  template <class U> struct P<U*, int> {};
  // CHECK: ([[@LINE-1]],28): error 445: too many arguments for class template "P"
  template <class U> struct P<U**> {};
  template <class U> struct R {};
  template <class U> struct R<U*, T> {};
  // CHECK: ([[@LINE-1]],28): error 445: too many arguments for class template "R"
  template <class U> struct R<Two<U, T>> {};
  template <class U, class V = Two<int, int>, int N = (1 > 2)> struct S {};
  template <class U> struct S<U*, int, 1, 2> {};
  // CHECK: ([[@LINE-1]],28): error 445: too many arguments for class template "S"
  template <class U> struct S<U*, int, 1> {};
  template <class... U> struct Pack {};
  template <class U> struct Pack<U*, int, char> {};
  template <class... U> struct R<U*...> {};
  struct N {
    template <class U> struct Q {
      template <class V> struct Z {};
      template <class V> struct Z<V*, V> {};
      // CHECK: ([[@LINE-1]],32): error 445: too many arguments for class template "Z"
    };
    template <class U> struct Q<U*, int> {};
    // CHECK: ([[@LINE-1]],30): error 445: too many arguments for class template "Q"
  };
};
// Only the template is defined: the errors are its definition's.
template <class T> struct Unused {
  template <class U> struct P {};
  template <class U> struct P<U, U, U> {};
  // CHECK: ([[@LINE-1]],28): error 445: too many arguments for class template "P"
};
O<int> o;
O<char> o2;
O<int>::N::Q<int> q;
O<int>::N::Q<int>::Z<int> z;
O<int>::S<int*, int, 1> s;
