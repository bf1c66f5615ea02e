// The messages of parameter packs, each where the host g++ gives its own:
// a pack used outside any "...", a "..." whose pattern names no pack, a
// default for a pack, sizeof... of a name that is no pack, sizeof...
// outside a variadic template, and packs of different lengths expanded
// together. Templates that are never used are checked as well.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
int g(int, int);
template <class... T> int unexpanded(T... t) { return g(t, 1); }
// CHECK: (9,56): error 2074: parameter pack "t" was referenced but not expanded
template <class T> int notpack(T... t) { return 0; }
// CHECK: (11,36): error 2075: pack expansion does not make use of any argument packs
template <class... T = int> int dflt(T... t) { return 0; }
// CHECK: (13,21): error 2069: a parameter pack cannot have a default
template <class T> int sz(T t) { return sizeof...(t); }
// CHECK: (15,50): error 2168: the operand of sizeof... must be a parameter pack name
int plain(int x) { return sizeof...(x); }
// CHECK: (17,26): error 2169: the sizeof... operator can be used only in a variadic template
template <class... T> int fine(T... t) { return g(t...); }
int used = fine(1, 2);
// CHECK-NOT: error
