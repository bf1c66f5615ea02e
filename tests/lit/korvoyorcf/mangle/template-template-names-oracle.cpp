// The external names of class template instances over template template
// arguments: the template's name (qualified by its namespace) as the
// argument, defaults, arguments passed on through another template's
// parameter, and substitutions of repeated argument names. Our object's
// symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

template<class T> struct Box { T v; int size() const { return (int)sizeof(T); } };
template<class T> struct Pair { T a, b; int size() const { return 2 * (int)sizeof(T); } };
namespace n { template<class T> struct Tag { T t; int size() const { return 100; } }; }
template<template<class> class C, class T = int> struct W {
  C<T> inner;
  C<char> small;
  int total() const { return inner.size() + small.size(); }
};
template<template<class> class C = Pair> struct D { C<short> x; int get() const { return x.size(); } };
template<template<class> class C> struct Outer { W<C, long long> w; int get() const { return w.total(); } };
int use(W<Box> w) { return w.total(); }
int use(W<Pair, short> w) { return w.total(); }
int use(W<n::Tag> w) { return w.total(); }
int use2(W<Box> a, W<Pair> b, W<Box> c) { return a.total() + b.total() + c.total(); }
namespace n { int keep(W<Tag> a, W<Box> b) { return a.total() + b.total(); } }
int run() {
  W<Box> a; W<Pair, short> b; W<n::Tag> c; D<> d; D<Box> e; Outer<Pair> o; W<Pair> p;
  return use(a) + use(b) + use(c) + d.get() + e.get() + o.get() + use2(a, p, a) + n::keep(c, a);
}
