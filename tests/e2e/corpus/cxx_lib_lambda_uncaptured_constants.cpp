// CXX_LIBRARY
// C++14
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// Lambdas without captures given to the library's algorithms read the
// enclosing function's constants (const int, const char, constexpr double)
// by value, as g++ takes them: std::generate, std::transform, std::sort
// with a generic comparator, std::count_if, std::accumulate, a
// std::function built from one, std::array sized by one inside a lambda,
// and a switch on one's case labels.
#include <stdio.h>
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

int main() {
  const int Width = 4;
  const char Fill = '*';
  constexpr double Rate = 0.5;
  const unsigned Mask = 0x0f;
  std::vector<int> v(10);
  int seed = 1;
  std::generate(v.begin(), v.end(), [&seed] { seed = seed * 7 % 31; return seed % Width; });
  std::vector<double> scaled(v.size());
  std::transform(v.begin(), v.end(), scaled.begin(), [](int x) { return x * Rate + Width; });
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return (a & Mask) > (b & Mask); });
  long big = std::count_if(v.begin(), v.end(), [](int x) { return x >= Width / 2; });
  double total = std::accumulate(scaled.begin(), scaled.end(), 0.0, [](double s, double x) { return s + x * Rate; });
  std::function<std::string(int)> pad = [](int n) { return std::string(n < Width ? Width - n : 0, Fill) + std::to_string(n); };
  auto table = [](int base) {
    std::array<int, Width> row;
    for (int i = 0; i < Width; ++i) row[i] = base * i;
    return row;
  };
  auto name = [](int k) {
    switch (k) {
      case Width: return "width";
      case Width * 2: return "double width";
      default: return "other";
    }
  };
  for (int x : v) printf("%d", x);
  printf(" big=%ld total=%g\n", big, total);
  printf("%s %s %s\n", pad(1).c_str(), pad(23).c_str(), pad(12345).c_str());
  auto row = table(3);
  printf("%d %d %zu %s %s %s\n", row[1], row[Width - 1], row.size(), name(4), name(8), name(5));
  return 0;
}
