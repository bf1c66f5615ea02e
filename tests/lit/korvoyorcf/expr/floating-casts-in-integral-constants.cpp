// C++11 integral constant expressions may cast to floating types on the way
// to an integral result (std::is_signed<double> compares "_Tp(-1) < _Tp(0)"
// in a template argument): functional, C-style and static_cast forms, in
// template arguments, array bounds, enumerators and static_assert. They
// were error 852; C++03 keeps it (its integral constant expressions cast
// only to integral and enumeration types).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -w %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++03 --display_error_number --no_code_gen -DCXX03 %s 2>&1 | FileCheck --check-prefix=OLD %s
#ifdef CXX03
// OLD: (11,6): error 852: type of cast must be integral or enum
int c[double(1) < 2 ? 1 : -1];
// OLD-NOT: error
#else
template <bool B> struct truth { static const bool value = B; };
template <class T> struct is_signed_like : truth<T(-1) < T(0)> {};
static_assert(is_signed_like<double>::value && is_signed_like<float>::value, "");
static_assert(!is_signed_like<unsigned>::value && is_signed_like<int>::value, "");
static_assert(static_cast<double>(3) > 2.5 && (float)1 / 3 < 0.34, "");
int bound[double(1) < double(2) ? 2 : -1];
static_assert(sizeof bound == 2 * sizeof(int), "");
enum E { five = (int)(double(5) / 2 * 2), half = (int)(float)(1 / 2.0 + 0.5) };
static_assert(five == 5 && half == 1, "");
template <int N> struct I { static const int v = N; };
static_assert(I<(double(7) > 6.5)>::v == 1 && I<(int)(long double)9.9>::v == 9, "");
#endif
