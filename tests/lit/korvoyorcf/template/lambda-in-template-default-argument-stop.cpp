// A function template's default that holds a lambda is kept for its
// instances (lambda-in-template-default-argument-run.cpp); one whose "["
// after a cast's ")" reads as a subscript ("[&x]" capturing a namespace
// variable, which g++ only warns about) is read at the declaration, where
// the closure's call operator would stay undefined: that form stops.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -s %t.o %s 2>&1 | FileCheck %s
// CHECK: lambda-in-template-default-argument-stop.cpp(13): korvoyorcf: lambda expressions in default arguments of templates is not available yet
int x = 3;
// After a cast, each of these is a lambda all the same.
template <class T> int g(int n = (int) [y = 2] { return y; }()) { return n; }
template <class T> int h(int n = (int) [] { return 1; }(), int m = (int) [=] { return 2; }()) { return n + m; }
template <class T> int i(int n = (int) [&] { return 3; }()) { return n; }
template <class T> int k(int n = (int) [&x] { return x; }()) { return n; }
int main() { return g<int>() + h<int>() + i<int>() + k<int>(); }
