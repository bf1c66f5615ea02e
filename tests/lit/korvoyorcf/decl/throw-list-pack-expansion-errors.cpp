// "..." after a type in a throw() list that names no parameter pack, as g++
// refuses it. The expansions themselves: eh/throw-list-pack-expansions-run.cpp.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
template <class T> void f() throw(T...);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2075: pack expansion does not make use of any argument packs
void g() throw(int...);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2075: pack expansion does not make use of any argument packs
template <class... T> void h() throw(T..., int...);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2075: pack expansion does not make use of any argument packs
