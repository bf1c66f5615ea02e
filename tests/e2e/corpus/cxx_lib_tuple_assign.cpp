// CXX_LIBRARY
// Tuples of three and more elements assigned from tuples of other element
// types (std::tie unpacking, converting assignment), whose operator= has a
// pack expansion in its signature's enable_if.
#include <cstdio>
#include <string>
#include <tuple>
std::tuple<int, double, std::string> parse(int i) { return std::make_tuple(i, i / 4.0, std::string(i, '*')); }
int main() {
  int n;
  double d;
  std::string s;
  std::tie(n, d, s) = parse(3);
  std::printf("%d %.2f %s\n", n, d, s.c_str());
  std::tuple<long, float, std::string, char> wide;
  wide = std::make_tuple(7, 2.5, "seven", 'x');
  std::printf("%ld %.1f %s %c\n", std::get<0>(wide), std::get<1>(wide), std::get<2>(wide).c_str(), std::get<3>(wide));
  return 0;
}
