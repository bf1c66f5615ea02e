// Partial specializations whose arguments hold decltype over their own
// parameters (std's detection of members and operators: void_t of a
// decltype): the decltype is read for each instance the pattern is tried
// for, and one invalid for it makes the pattern not match (the primary
// template is taken). The static assertions hold under g++ too.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -w %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
template<class...> using void_t = void;
template<class T> T&& declval() noexcept;
struct no { enum { value = 0 }; };
struct yes { enum { value = 1 }; };
template<class T, class = void> struct has_size : no {};
template<class T> struct has_size<T, void_t<decltype(declval<T&>().size())> > : yes {};
template<class T, class U, class = void> struct addable : no {};
template<class T, class U> struct addable<T, U, void_t<decltype(declval<T>() + declval<U>())> > : yes {};
template<class A> struct traits { template<class P, class V> static void construct(A&, P*, V&&); };
template<class A, class V, class = void> struct insertable : no {};
template<class A, class V> struct insertable<A, V, void_t<decltype(traits<A>::construct(declval<A&>(), declval<int*>(), declval<V>()))> > : yes {};
struct S { int size(); };
static_assert(has_size<S>::value, "a");
static_assert(!has_size<int>::value, "b");
static_assert(addable<int, double>::value, "c");
static_assert(!addable<S, int>::value, "d");
static_assert(insertable<S, int>::value, "e");
