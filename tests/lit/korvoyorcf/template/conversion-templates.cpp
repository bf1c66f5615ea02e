// Conversion function templates that give no conversion: an explicit one
// in an implicit conversion, and one whose parameter the result type does
// not name (nothing to deduce it from).
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
struct E {
  template <class T> explicit operator T() const { return T(3); }
};
int f() { E e; int j = e; return j + (int)e; }
// CHECK: conversion-templates.cpp([[@LINE-1]],23): error 415: no suitable conversion function from "E" to "int" exists
struct N {
  template <class T> operator int() const { return sizeof(T); }
};
int g() { N n; int k = n; return k; }
// CHECK: conversion-templates.cpp([[@LINE-1]],23): error 415: no suitable conversion function from "N" to "int" exists
// CHECK-NOT: error
