// The invalid neighbours of a partial specialization of a class template's
// static data member template written outside the class, each of which
// g++ refuses too (reported as instances meet them): one that an instance
// already used would have been read for, one whose parameter cannot be
// deduced, one naming no member.
// RUN: not %korvoyorcf -Xc=cp+bool --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
template<class T> struct O {
  template<class U> static constexpr int v = 1;
};
int early = O<int>::v<int*>;
// CHECK-DAG: member-variable-template-partials-outside-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 847: this partial specialization would have been used to instantiate member "O<int>::v"
template<class T> template<class U> constexpr int O<T>::v<U*> = 2;
// CHECK-DAG: member-variable-template-partials-outside-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 844: template parameter "V" is not used
template<class T> template<class U, class V> constexpr int O<T>::v<U&> = 3;
// CHECK-DAG: member-variable-template-partials-outside-errors.cpp([[@LINE+2]],{{[0-9]+}}): error 245: qualified name is not a member of class "O<int>"
// CHECK-DAG: member-variable-template-partials-outside-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 65:
template<class T> template<class U> constexpr int O<T>::nosuch<U*> = 4;
int late = O<char>::v<int&> + O<long>::v<int>;
