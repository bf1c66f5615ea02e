// The invalid neighbours of a member call naming a conversion template's
// instance, each of which g++ refuses too: a private template is
// inaccessible, and a template whose result form does not fit the named
// type is no member.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
class Y { template <class T> operator T() const { return T(4); } };
struct Z { template <class T> operator T*() const { return 0; } };
struct B { template <class T> operator T() const { return T(4); } };
struct D : private B {};
// CHECK: conversion-template-explicit-calls-errors.cpp([[@LINE+1]],24): error 331-D: "Y::operator int() const" (declared at line 6) is inaccessible
int f() { Y y; return y.operator int(); }
// CHECK: conversion-template-explicit-calls-errors.cpp([[@LINE+1]],24): error 136: class "Z" has no member "operator int"
int g() { Z z; return z.operator int(); }
// CHECK: conversion-template-explicit-calls-errors.cpp([[@LINE+1]],24): error 331-D: "B::operator int() const" (declared at line 8) is inaccessible
int h() { D d; return d.operator int(); }
