// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A numeric report through std::cout: std::numeric_limits of the integer
// and floating types (min, max, lowest, epsilon, denorm_min, infinity,
// digits, digits10, max_digits10, is_signed, radix) written with
// setprecision(max_digits10) so each value round-trips; the exact <cmath>
// functions in their std:: overloads for float and double (round,
// lround, trunc, floor, ceil, fmod, remainder, remquo, frexp, ldexp,
// modf, nextafter, copysign, fdim, fmax/fmin, sqrt, hypot of exact
// squares, ilogb, scalbn, logb) and the classification functions (isnan,
// isinf, isfinite, isnormal, signbit, fpclassify) on special double and
// float values.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <limits>

// Properties of the arithmetic types are streamed first, by one template for integers and one for
// floating types, and then main feeds chosen values to the math and classification functions. All
// output goes through std::cout, whose precision and alignment persist between statements, so the
// order of the setprecision calls decides how later values look. Field widths last for one item
// only and are set again each time.
template <class T> static void limits_row(const char* name) {
  typedef std::numeric_limits<T> L;
  std::cout << std::setw(18) << std::left << name << std::right << " digits " << std::setw(3) << L::digits
            << " digits10 " << std::setw(3) << L::digits10 << " signed " << L::is_signed << " min " << +L::min()
            << " max " << +L::max() << " lowest " << +L::lowest() << '\n';
}

template <class T> static void float_row(const char* name) {
  typedef std::numeric_limits<T> L;
  // With max_digits10 digits the printed value identifies the exact number: 9 for an IEEE float,
  // 17 for a double. The NaN test prints 1 because NaN compares unequal even to itself.
  std::cout << std::setprecision(L::max_digits10) << name << ": max_digits10 " << L::max_digits10 << " radix "
            << L::radix << " min_exp " << L::min_exponent << " max_exp10 " << L::max_exponent10 << "\n  min "
            << L::min() << " max " << L::max() << "\n  eps " << L::epsilon() << " denorm " << L::denorm_min()
            << " inf " << L::infinity() << " -inf " << -L::infinity() << " nan? " << (L::quiet_NaN() != L::quiet_NaN())
            << " round_style " << int(L::round_style) << " iec559 " << L::is_iec559 << '\n';
}

int main() {
  limits_row<signed char>("signed char");
  limits_row<unsigned char>("unsigned char");
  limits_row<short>("short");
  limits_row<int>("int");
  limits_row<unsigned>("unsigned");
  limits_row<long>("long");
  limits_row<long long>("long long");
  limits_row<unsigned long long>("unsigned long long");
  limits_row<std::int64_t>("int64_t");
  // Whether plain char is signed depends on the platform.
  std::cout << "char signed " << std::numeric_limits<char>::is_signed << " bool digits "
            << std::numeric_limits<bool>::digits << '\n';
  float_row<float>("float");
  float_row<double>("double");
  std::cout << "FLT_EPSILON eq " << (FLT_EPSILON == std::numeric_limits<float>::epsilon()) << " INT_MAX eq "
            << (INT_MAX == std::numeric_limits<int>::max()) << '\n';

  // Halves separate the rounding rules: round takes 2.5 to 3, away from zero, while nearbyint in
  // the default mode picks the even 2. The negative values separate trunc from floor, -2 against
  // -3 for -2.5.
  const double xs[] = {2.5, -2.5, 3.49999, -0.5, 7.75, 1e15 + 0.5, -0.0};
  std::cout << std::setprecision(17);
  for (double x : xs)
    std::cout << x << ": round " << std::round(x) << " lround " << std::lround(x) << " trunc " << std::trunc(x)
              << " floor " << std::floor(x) << " ceil " << std::ceil(x) << " nearbyint " << std::nearbyint(x) << '\n';
  // fmod truncates the quotient, so 7.5 leaves 1.5; remainder rounds 3.75 to 4 and leaves -0.5.
  std::cout << "fmod " << std::fmod(7.5, 2.0) << ' ' << std::fmod(-7.5, 2.0) << " remainder " << std::remainder(7.5, 2.0)
            << ' ' << std::remainder(-7.5, 2.0) << '\n';
  // These calls write through pointers, so they finish before the stream expression reads the
  // results.
  int quo = 0;
  // The quotient rounds to 10, leaving -1. Only its sign and at least its low three bits are
  // promised in quo, so it need not hold 10.
  double rq = std::remquo(29.0, 3.0, &quo);
  int e = 0;
  // 48 is 0.75 times 2 to the 6th; the mantissa lies in [0.5, 1).
  double mant = std::frexp(48.0, &e);
  double ip = 0;
  // Both parts keep the sign: -0.625 and -3.
  double frac = std::modf(-3.625, &ip);
  std::cout << "remquo " << rq << " q " << quo << " frexp " << mant << " e " << e << " ldexp " << std::ldexp(0.75, 10)
            << " modf " << frac << ' ' << ip << '\n';
  // The float overload steps by float spacing, and the step below zero is the negative smallest
  // subnormal.
  std::cout << "nextafter " << std::nextafter(1.0, 2.0) << ' ' << std::nextafter(1.0f, 0.0f) << ' '
            << std::nextafter(0.0, -1.0) << '\n';
  // copysign reads the sign even of a zero, giving -3. fdim stops at 0 when the first argument is
  // smaller, and fmax ignores the quiet NaN.
  std::cout << "copysign " << std::copysign(3.0, -0.0) << " fdim " << std::fdim(5.0, 3.0) << ' ' << std::fdim(3.0, 5.0)
            << " fmax " << std::fmax(2.0, std::numeric_limits<double>::quiet_NaN()) << " fmin " << std::fmin(-1.0, 4.0)
            << '\n';
  // Squaring 5e200 directly would overflow a double; hypot still gives about 1.3e201.
  std::cout << "sqrt " << std::sqrt(2.0) << ' ' << std::sqrt(2.0f) << ' ' << std::sqrt(1e-300) << " hypot "
            << std::hypot(3.0, 4.0) << ' ' << std::hypot(5e200, 12e200) << '\n';
  // 1000 lies between 512 and 1024, so ilogb gives 9; logb ignores the sign and gives 6.
  std::cout << "ilogb " << std::ilogb(1000.0) << ' ' << std::ilogb(0.1f) << " scalbn " << std::scalbn(1.5, -3) << ' '
            << std::scalbn(1.0, 1023) << " logb " << std::logb(-64.0) << '\n';
  const double specials[] = {0.0, -0.0, 1.0, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min()};
  for (double x : specials) {
    // The FP_ constants have implementation-defined values, so names are printed instead.
    int c = std::fpclassify(x);
    const char* kind = c == FP_NAN ? "nan" : c == FP_INFINITE ? "inf" : c == FP_ZERO ? "zero"
                     : c == FP_SUBNORMAL ? "subnormal" : "normal";
    std::cout << std::setw(25) << x << ' ' << std::setw(9) << kind << " nan " << std::isnan(x) << " inf "
              << std::isinf(x) << " finite " << std::isfinite(x) << " normal " << std::isnormal(x) << " sign "
              << std::signbit(x) << '\n';
  }
  // 1.0e-40f is subnormal only as a float; widened to double it would classify as normal.
  const float fspecials[] = {-0.0f, 1.0e-40f, std::numeric_limits<float>::min(), -std::numeric_limits<float>::infinity()};
  for (float x : fspecials)
    std::cout << x << " float normal " << std::isnormal(x) << " subnormal " << (std::fpclassify(x) == FP_SUBNORMAL)
              << " sign " << std::signbit(x) << '\n';
  // At 2 to the 24th neighbouring floats are 2 apart, so in float arithmetic adding 1 is a tie
  // that rounds back and the step is 0.
  float f = 16777216.0f;
  std::cout << "float step " << (f + 1.0f) - f << " " << std::setprecision(9) << 0.1f << " " << 1.0f / 3 << '\n';
  return 0;
}
