// Function template declarations only invalid code reaches, which stopped
// with "not available yet": mem-initializers after a function template that
// is no constructor (131, as for a function; the rest of the template
// goes) and a conversion function template outside a class (438, as for a
// conversion function). The rest of the unit is read.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error' --implicit-check-not='not available'
// CHECK: ([[@LINE+1]],28): error 131: expected a "{"
template <class T> void f() : x(1) {}
namespace N {
template <class T> void g();
}
// CHECK: ([[@LINE+1]],31): error 131: expected a "{"
template <class T> void N::g() : y(2) { return; }
// CHECK: ([[@LINE+1]],19): error 438: conversion function must be a nonstatic member function
template <class T> operator T();
// CHECK: ([[@LINE+1]],12): error 145: a value of type "const char *" cannot be used to initialize an entity of type "int"
int after = 1 + "";
