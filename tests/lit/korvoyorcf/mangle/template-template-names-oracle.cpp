// The external names of class template instances over template template
// arguments: the template's name (qualified by its namespace) as the
// argument, defaults, arguments passed on through another template's
// parameter, and substitutions of repeated argument names; instances of
// function templates whose signatures name a template template parameter
// ("C<T>": the parameter and its arguments, each a substitution). Our
// object's symbols must be the reference compiler's.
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
template<template<class> class C, class T> int f(C<T>) { return 1; }
template<template<class> class C, class T> int g2(C<T>, C<int>*, T*) { return 2; }
template<template<class> class C, class T> int g3(C<T>, C<T>*, T*) { return 3; }
template<template<class> class C, class T> int g4(C<int>, C<T>*, T*) { return 4; }
template<template<class> class C> int h() { return sizeof(C<char>); }
template<template<class> class C, template<class> class E> struct Two {};
// The parameter as a template argument before or after "C<...>". (g++
// shares the type Two<C, Box> between templates, with the first one's C:
// after "C<...>" its C then is no substitution; q1 names a Two of its own.)
template<template<class> class C> int k(Two<C, Box>, C<Two<C, Pair> >*) { return 5; }
template<template<class> class C> int q1(C<int>, Two<C, n::Tag>, Pair<char>*) { return 6; }
template<template<class> class C> int q2(Two<C, Box>, C<int>*, Pair<char>*, C<int>*, Two<C, Box>*) { return 7; }
template<template<class> class C> int q3(Two<C, Box>*, C<int>*, C<long>*) { return 8; }
namespace n { template<template<class> class C> int m(C<Tag<int> >*) { return 9; } }
int run_functions(Box<long> b, Pair<int> p, Pair<char> c, Pair<long> l, Two<Pair, Box> t, Two<Pair, n::Tag> tt,
                  Box<n::Tag<int> > bt) {
  return f(b) + g2(p, &p, (int*)0) + g3(p, &p, (int*)0) + g4(p, &p, (int*)0) + h<Box>() +
         k(t, (Pair<Two<Pair, Pair> >*)0) + q1(p, tt, &c) + q2(t, &p, &c, &p, &t) + q3(&t, &p, &l) + n::m(&bt);
}
// Packs of template template parameters.
template<template<class> class... Cs> struct Many {};
template<template<class> class... Cs> int tags(const Cs<int>&... xs) { return sizeof...(xs); }
template<template<class> class C, template<class> class... Cs> int first(Many<C, Cs...>, C<char>*) { return 1; }
int run_packs(Box<int> b, Pair<int> p, Many<Pair, Box, n::Tag> m) {
  return tags(b, p) + tags<Pair>(p, b) + tags() + first(m, (Pair<char>*)0);
}
