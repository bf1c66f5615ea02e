// The external names of function template instances whose signatures name
// members of dependent classes ("typename C<T>::type", "typename T::type",
// a member alias template through "template", a pointer to such a member
// among the parameters) and pointers to members of a class that is a
// template parameter ("T C::*", "R (C::*)()"). Our object's symbols must be
// the reference compiler's. A qualifier that is an instance of a namespace's
// class template, or a dependent name itself, is the prefix of the one
// nested name ("NS_1WIT_E4typeE"; it was nested again, "NNS_1WIT_EE4typeE").
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

template <class T> struct E { typedef T type; template <class U> using A = U*; };
template <class T> typename E<T>::type f(T t) { return t; }
struct Q { typedef int type; };
template <class T> typename T::type g(T) { return 1; }
template <class T> typename E<T>::template A<int> h(T) { return 0; }
template <class T> int k(typename E<T>::type* p, T) { return 0; }
int use() { Q q; int i; return f(1) + g(q) + (h(2) ? 1 : 0) + k(&i, 3); }
template <class T, class C> T get(const C& c, T C::* p) { return c.*p; }
template <class R, class C> R call(C& c, R (C::*f)()) { return (c.*f)(); }
template <class T> struct is_mp { static const int value = 0; };
template <class T, class C> struct is_mp<T C::*> { static const int value = 1; };
struct S { int a; double b; int f() { return a * 2; } };
int use2() { S s = {3, 1.5}; return get(s, &S::a) + (int)get(s, &S::b) + call(s, &S::f) + is_mp<int S::*>::value; }
namespace N {
template <class I, class C> struct It { typedef int diff; I p; };
template <class I, class C> typename It<I, C>::diff operator-(const It<I, C>& a, const It<I, C>& b) { return 0; }
template <class T> struct W { typedef T type; };
template <class T> typename W<T>::type get(T t) { return t; }
}
template <class T> typename N::W<T>::type outer(T t) { return t; }
template <class T> struct A { struct B { typedef T C; }; };
template <class T> typename A<T>::B::C deep(T t) { return t; }
template <class T> typename T::B::C deep2(T, typename T::B*) { return 0; }
int use3() { N::It<char*, S> a, b; A<int> x; return (a - b) + N::get(1) + outer(2) + deep(3) + deep2(x, 0); }
