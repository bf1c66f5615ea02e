// The invalid neighbours of a conversion function template defined outside
// its class, each of which g++ refuses too: the class must declare a
// conversion template of that result form and of the same cv-qualifiers
// (as for any member template: a non-const "f(T)" was taken for the const
// one's definition).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
struct X {
  template <class T> operator T() const;
  template <class T> void f(T) const;
  template <class T> void g(T) &;
};
// CHECK: conversion-templates-outside-class-errors.cpp([[@LINE+1]],19): error 245: qualified name is not a member of class "X"
template <class T> X::operator T*() const { return 0; }
struct Z { template <class T> operator T*() const; };
// CHECK: conversion-templates-outside-class-errors.cpp([[@LINE+1]],19): error 245: qualified name is not a member of class "Z"
template <class T> Z::operator T() const { return T(); }
// CHECK: conversion-templates-outside-class-errors.cpp([[@LINE+1]],19): error 245: qualified name is not a member of class "X"
template <class T> X::operator T() { return T(); }
// CHECK: conversion-templates-outside-class-errors.cpp([[@LINE+1]],24): error 245: qualified name is not a member of class "X"
template <class T> void X::f(T) {}
// CHECK: conversion-templates-outside-class-errors.cpp([[@LINE+1]],24): error 245: qualified name is not a member of class "X"
template <class T> void X::g(T) && {}
