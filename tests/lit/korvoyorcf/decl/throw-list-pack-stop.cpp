// A pack expansion in a throw() list ("throw(T...)")
// is not read yet: it stops with that, where it was error 18 (expected a
// ")") on valid code.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='error'
// CHECK: .cpp([[@LINE+1]]): korvoyorcf: pack expansions in throw() lists is not available yet
template <class... T> void f() throw(T...);
void g() { f<int, char>(); }
