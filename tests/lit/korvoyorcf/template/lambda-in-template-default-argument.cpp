// A lambda in a default argument of a function template (read for each
// call or, over no parameter, at the declaration) or of a class template's
// member made a closure whose call operator no instance defined: the
// object referred to an undefined "_ZNKUlvE_clEv" and exited 0. Each
// stops with a clear message now; in a plain function's or a plain
// class's member's default the lambda is compiled, its operator defined.
// RUN: rm -rf %t && mkdir -p %t
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DCASE=1 -s %t/1.o %s 2>&1 | FileCheck %s --check-prefix=STOP
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DCASE=2 -s %t/2.o %s 2>&1 | FileCheck %s --check-prefix=STOP
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DCASE=3 -s %t/3.o %s 2>&1 | FileCheck %s --check-prefix=STOP
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DCASE=4 -s %t/4.o %s 2>&1 | FileCheck %s --check-prefix=STOP
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DCASE=5 -s %t/5.o %s
// RUN: powerpc64-linux-gnu-nm %t/5.o | FileCheck %s --check-prefix=DEFINED
// STOP: korvoyorcf: lambda expressions in default arguments of templates is not available yet
// DEFINED-NOT: U ._ZNK
// DEFINED: t ._ZNKUlvE_clEv
// DEFINED-NOT: U ._ZNK
#if CASE == 1
template <class T> int f(T n = [] { return (T) sizeof(T); }()) { return (int) n; }
int g() { return f<int>(); }
#elif CASE == 2
template <class T> int f(int n = [] { return (int) sizeof(T); }()) { return n; }
int g() { return f<int>(); }
#elif CASE == 3
template <class T> int f(T x, int n = [] { return 1; }()) { return (int) x + n; }
int g() { return f<int>(2); }
#elif CASE == 4
template <class T> struct S { int f(int n = [] { return 1; }()) { return n; } };
int g() { S<int> s; return s.f(); }
#else
struct S { int f(int n = [] { return 1; }()) { return n; } };
int h(int n = [] { return 2; }()) { return n; }
int g() { S s; return s.f() + h(); }
#endif
