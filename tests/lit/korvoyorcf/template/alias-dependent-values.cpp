// An alias template whose type holds a value computed from its parameters
// (an enable_if condition, over a pack too), used in a function
// template's signature and default template argument: each candidate
// reads the value for its own arguments, and a condition that fails drops
// the candidate. The answers are g++'s (the array below has a valid
// bound under g++ -fsyntax-only too).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class... C> struct all { static const bool value = true; };
template <> struct all<char> { static const bool value = false; };
template <bool C, class T = void> using en_t = typename enable_if<C, T>::type;
template <class... C> using Req = en_t<all<C...>::value>;
template <class T, class = Req<T> > char f(T);
template <class T> long f(...);
template <class T> using is_one = en_t<sizeof(T) == 1, char>;
template <class T> is_one<T> g(T);
template <class T> long g(...);
template <class A, class B> is_one<B> h(A, B);
template <class A, class B> long h(...);
int checks[sizeof(f<int>(1)) == 1 && sizeof(f<char>('c')) == sizeof(long) && sizeof(g<char>('c')) == 1 &&
                   sizeof(g<int>(1)) == sizeof(long) && sizeof(h<int, char>(1, 'c')) == 1 &&
                   sizeof(h<char, int>('c', 1)) == sizeof(long)
               ? 1
               : -1];
