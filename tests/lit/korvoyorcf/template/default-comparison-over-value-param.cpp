// A non-type parameter's default that compares an earlier value parameter
// ("bool = w < static_cast<size_t>(digits)>", the library's random.h): the
// "<" after a value parameter compares, it opens no argument list, so the
// ">" after the cast's ")" ends the parameter list. Before, the list ran
// on into the class ("expected a >").
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
typedef unsigned int size_t;
namespace lib { template<class T> struct limits { static const int digits = 32; }; }
template<typename U, size_t w, bool = w < static_cast<size_t>(lib::limits<U>::digits)>
struct Shift { static const U value = 0; };
template<typename U, size_t w> struct Shift<U, w, true> { static const U value = U(1) << w; };
template<size_t n, bool small = n < 4, int = (n > 2)> struct Pick { static const int value = small ? 1 : 2; };
int check_shift[Shift<unsigned, 3>::value == 8 ? 1 : -1];
int check_wide[Shift<unsigned, 40>::value == 0 ? 1 : -1];
int check_pick[Pick<3>::value == 1 && Pick<5>::value == 2 ? 1 : -1];
