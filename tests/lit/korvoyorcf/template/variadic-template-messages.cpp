// The messages of parameter packs, each where the host g++ gives its own:
// a pack used outside any "...", a "..." whose pattern names no pack, a
// default for a pack, sizeof... of a name that is no pack, sizeof...
// outside a variadic template, packs of different lengths expanded
// together (when an instance is made), a class template's pack before
// another parameter and a partial specialization's expansion before another
// argument. Templates that are never used are checked as well.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
int g(int, int);
template <class... T> int unexpanded(T... t) { return g(t, 1); }
// CHECK: (11,56): error 2074: parameter pack "t" was referenced but not expanded
template <class T> int notpack(T... t) { return 0; }
// CHECK: (13,36): error 2075: pack expansion does not make use of any argument packs
template <class... T = int> int dflt(T... t) { return 0; }
// CHECK: (15,21): error 2069: a parameter pack cannot have a default
template <class T> int sz(T t) { return sizeof...(t); }
// CHECK: (17,50): error 2168: the operand of sizeof... must be a parameter pack name
int plain(int x) { return sizeof...(x); }
// CHECK: (19,26): error 2169: the sizeof... operator can be used only in a variadic template
template <class... T> struct tup {};
template <class A, class B> struct pr {};
int h(...);
template <class... A, class... B> int zip(tup<A...>, tup<B...>) { return h(pr<A, B>()...); }
int zipped = zip(tup<int>(), tup<int, char>());
// (the lengths are compared where the instance is made, at the end of the unit)
template <class... T, class U> struct bad {};
// CHECK: (27,19): error 2067: template parameter pack not at end of parameter list
template <class... T> struct tup<T..., int> {};
// CHECK: (29,29): error 2612: a parameter pack must be the final template argument in a partial specialization
// CHECK: (24,85): error 2076: pack "A" does not have the same number of elements as "B"
template <class... T> int fine(T... t) { return g(t...); }
int used = fine(1, 2);
// CHECK-NOT: error
