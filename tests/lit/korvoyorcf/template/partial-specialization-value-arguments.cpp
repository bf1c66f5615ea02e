// A non-type argument of a partial specialization that is an expression over
// its parameters, not one of them alone ("X<N, N + 1>", "X<T, sizeof(T)>"),
// is error 856 at the argument, and the partial specialization is dropped:
// C++11 allows a parameter there only as a simple identifier, so "X<N, N +
// 1>" never matches X<1, 2> and the primary template is used. The host
// g++ -std=c++11 -pedantic-errors accepts these heads (it takes the later,
// relaxed rule), so this test does not ask it. A parameter alone, in
// parentheses too, a constant expression over none of them and an outer
// template's parameter are no such argument.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out --implicit-check-not=error
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -DVALID %s
#if !defined(VALID)
template <int M, int N> struct X { static const int v = 0; };
template <int N> struct X<N, N + 1> { static const int v = 1; };
// CHECK: partial-specialization-value-arguments.cpp([[@LINE-1]],29): error 856: a partial specialization nontype argument must be the name of a nontype parameter or a constant
template <int N> struct X<N, -N> {};
// CHECK: ([[@LINE-1]],29): error 856:
template <int N> struct X<N, (N) * 2> {};
// CHECK: ([[@LINE-1]],29): error 856:
template <class T, int N> struct S {};
template <class T> struct S<T, sizeof(T)> {};
// CHECK: ([[@LINE-1]],31): error 856:
// Each argument for itself: two messages, no 28 for either.
template <int N> struct X<N + 1, N * 2> {};
// CHECK: ([[@LINE-1]],26): error 856:
// CHECK: ([[@LINE-2]],33): error 856:
// Dropped: X<1, 2> is the primary's.
int dropped[X<1, 2>::v == 0 ? 1 : -1];
#else
template <int M, int N> struct X { static const int v = 0; };
template <int N> struct X<N, (N)> { static const int v = 1; };
template <int N> struct X<N, 2 + 3> { static const int v = 2; };
int same[X<4, 4>::v == 1 && X<4, 5>::v == 2 && X<4, 6>::v == 0 ? 1 : -1];
template <class T> struct O {
  template <class U, int N> struct I { static const int v = 0; };
  template <class U> struct I<U *, sizeof(T)> { static const int v = 1; };
};
int outer[O<int>::I<char *, sizeof(int)>::v == 1 ? 1 : -1];
#endif
