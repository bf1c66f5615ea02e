// <cmath>, <array>, <bitset>, <limits>, <cstring>; constexpr operators of a
// scoped enumeration, CRTP comparison operators, an array-size helper over
// "const T (&)[N]" called on a local array in static_assert, a function-local
// static registry filled by static initializers.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <array>
#include <bitset>
#include <limits>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>
#include <algorithm>

// Small compile-time and value helpers are defined first, then main prints what they and the
// standard containers and numeric functions yield. Flag checks and the array size are settled by
// static_assert, the rest at run time. Two namespace-scope initializers fill the shared registry
// before main reads it back.
enum class Color : unsigned char { Red = 1, Green = 2, Blue = 4 };
constexpr Color operator|(Color a, Color b) { return Color((unsigned char)a | (unsigned char)b); }
constexpr bool has(Color set, Color c) { return ((unsigned char)set & (unsigned char)c) != 0; }

// The derived type must supply == and <; the other comparisons are built from those two. As
// friends of a base class they are found by argument-dependent lookup.
template <class Derived> struct Comparable {
  friend bool operator!=(const Derived& a, const Derived& b) { return !(a == b); }
  friend bool operator>(const Derived& a, const Derived& b) { return b < a; }
  friend bool operator<=(const Derived& a, const Derived& b) { return !(b < a); }
};
struct Version : Comparable<Version> {
  int major, minor;
  Version(int a, int b) : major(a), minor(b) {}
  friend bool operator==(const Version& a, const Version& b) { return a.major == b.major && a.minor == b.minor; }
  friend bool operator<(const Version& a, const Version& b) { return a.major != b.major ? a.major < b.major : a.minor < b.minor; }
};

// Taking the array by reference keeps N in its type; a by-value parameter would decay to a
// pointer.
template <class T, size_t N> constexpr size_t count_of(const T (&)[N]) { return N; }

template <class T> struct Stats {
  static_assert(std::numeric_limits<T>::is_specialized, "numeric");
  // The bounds start reversed so the first add replaces both. lowest() is needed because min() of
  // a floating type is the smallest positive normal value.
  T lo = std::numeric_limits<T>::max(), hi = std::numeric_limits<T>::lowest();
  double sum = 0;
  int n = 0;
  void add(T v) { lo = std::min(lo, v); hi = std::max(hi, v); sum += v; ++n; }
  double mean() const { return n ? sum / n : 0; }
};

struct Registry {
  // Constructed on the first call, so initializers that run before main can use it.
  static Registry& get() { static Registry r; return r; }
  std::vector<std::string> names;
  // Returns the new size, so reg_a is 1 and reg_b is 2.
  int add(const char* n) { names.push_back(n); return (int)names.size(); }
};
static int reg_a = Registry::get().add("alpha");
static int reg_b = Registry::get().add("beta");

int main() {
  constexpr Color rg = Color::Red | Color::Green;
  static_assert(has(rg, Color::Green) && !has(rg, Color::Blue), "flags");
  printf("%d %d %d\n", (int)rg, has(rg, Color::Red), has(rg, Color::Blue));
  Version v1(1, 2), v2(1, 10), v3(1, 2);
  printf("%d %d %d %d %d\n", v1 < v2, v1 > v2, v1 != v3, v1 <= v3, v2 <= v1);
  std::array<int, 6> a = {{5, 3, 8, 1, 9, 2}};
  std::sort(a.begin(), a.end());
  printf("%u %d %d %d\n", (unsigned)a.size(), a.front(), a.back(), a[2]);
  int raw[] = {1, 2, 3, 4, 5, 6, 7};
  static_assert(count_of(raw) == 7, "count");
  std::bitset<16> bits(0xA5u);
  // 0xA5 becomes 0x10A5, then 0x10A4, which leaves four bits set.
  bits.set(12).flip(0);
  printf("%s %u %d\n", bits.to_string().c_str(), (unsigned)bits.count(), (int)bits.test(12));
  // The sum is 9 over 4 values, so the mean is 2.25.
  Stats<int> si;
  for (int x : {4, -7, 12, 0}) si.add(x);
  Stats<double> sd;
  for (double x : {2.5, -1.25, 8.0}) sd.add(x);
  printf("%d %d %.3f | %g %g %.3f\n", si.lo, si.hi, si.mean(), sd.lo, sd.hi, sd.mean());
  printf("%d %u %lld\n", std::numeric_limits<int>::min(), std::numeric_limits<unsigned short>::max(),
         std::numeric_limits<long long>::max());
  printf("%.4f %.4f %.4f\n", std::sqrt(2.0), std::fabs(-3.5), std::floor(-2.5));
  char buf[32];
  std::strcpy(buf, "hello");
  std::strcat(buf, " world");
  printf("%s %u %d\n", buf, (unsigned)std::strlen(buf), std::strcmp(buf, "hello") > 0);
  printf("%d %d %s\n", reg_a, reg_b, Registry::get().names.back().c_str());
  return 0;
}
