// A member selected through a template-id qualifier must be in that base
// (g++: "is not a base"); the template's name alone from a class with two
// instances of it as bases names no single base (g++: ambiguous).
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen --display_error_number %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
template <class T> struct Holder { T v; };
struct Both : Holder<int>, Holder<long> { };
int ok(Both b) { return b.Holder<int>::v + (int)b.Holder<long>::v; }
int f(Both b) { return b.Holder<char>::v; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 245: qualified name is not a member of class "Both" or its base classes
Both::Holder* g();
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 443: argument list for class template "Holder" is missing
// CHECK-NOT: error
