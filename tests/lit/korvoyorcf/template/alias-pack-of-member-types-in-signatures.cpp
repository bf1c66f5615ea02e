// An alias template given a pack expansion whose pattern is a member type
// of a dependent class ("resQ<typename decay<A>::type...>"), in a function
// template's result or parameter type: each call substitutes the pack's
// elements (none too). Before, the expansion was lost and no call matched
// (std::async's __async_result_of<_Fn, _Args...>).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <class T> struct decay { typedef T type; };
template <class T> struct decay<T&> { typedef T type; };
template <class... A> struct L { static const int n = sizeof...(A); typedef char (&type)[n + 1]; };
template <class... A> using resQ = L<A...>;
template <class F, class... A> typename resQ<typename decay<A>::type...>::type f(F, A...);
struct F2 {};
template <class... A> resQ<F2, typename decay<A>::type...>* g(A...);
template <class... A> int h(resQ<typename decay<A>::type...>*, A...);
int x;
int checks[sizeof(f(1)) == 1 && sizeof(f(1, 2)) == 2 && sizeof(f(1, 2, 'c')) == 3 &&
                   sizeof(g<int&, char>(x, 'c')->n) == sizeof(int) && sizeof(h(0, 1, 2)) == sizeof(int)
               ? 1
               : -1];
L<F2, int, char>* p = g<int&, char>(x, 'c');
