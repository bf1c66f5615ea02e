// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// Streams with the rest of the library: a class's own << and >>,
// std::ostream_iterator over std::cout and std::istream_iterator over a
// string stream, std::complex and std::bitset written and read, a stream
// that throws ios_base::failure on failbit, flags saved and restored,
// fills with widths, a string longer than the stream's first buffer, and
// long double beside double.
#include <stdio.h>
#include <bitset>
#include <complex>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

struct Point { int x, y; };
std::ostream &operator<<(std::ostream &o, const Point &p) { return o << '(' << p.x << ", " << p.y << ')'; }
std::istream &operator>>(std::istream &i, Point &p) { char c; return i >> c >> p.x >> c >> p.y >> c; }

int main() {
  std::vector<int> v = {3, 1, 4, 1, 5};
  std::copy(v.begin(), v.end(), std::ostream_iterator<int>(std::cout, " "));
  std::cout << '\n';
  std::istringstream in("7 8 9 10");
  std::vector<int> r((std::istream_iterator<int>(in)), std::istream_iterator<int>());
  std::cout << r.size() << ' ' << r.back() << '\n';
  Point p{1, -2};
  std::ostringstream o;
  o << p << std::setw(12) << std::complex<double>(1.5, -2) << ' ' << std::bitset<8>(0xA5);
  std::cout << o.str() << '\n';
  Point q{};
  std::istringstream("(4,5)") >> q;
  std::cout << q << '\n';
  std::bitset<6> b;
  std::complex<double> z;
  std::istringstream("101100 (2.5,3)") >> b >> z;
  std::cout << b.to_ulong() << ' ' << z.real() << ' ' << z.imag() << '\n';
  std::istringstream bad("abc");
  bad.exceptions(std::ios_base::failbit);
  try {
    int n;
    bad >> n;
    std::cout << "no throw\n";
  } catch (const std::ios_base::failure &e) {
    std::cout << "failure caught\n";
  }
  std::ios_base::fmtflags saved = std::cout.flags();
  std::cout.precision(3);
  std::cout << std::scientific << 12345.6789 << ' ';
  std::cout.flags(saved);
  std::cout << 12345.6789 << ' ' << std::cout.precision() << '\n';
  std::stringstream ss;
  ss << std::setfill('0') << std::setw(4) << 7 << ':' << std::setw(2) << 5;
  std::cout << ss.str() << ' ' << ss.str().size() << '\n';
  std::string s = "abc";
  std::ostringstream wide;
  wide << std::string(300, 'x') << 1.0e100;
  std::cout << wide.str().size() << ' ' << wide.str().substr(295) << '\n';
  std::cout << (long double)0.1 << ' ' << std::fixed << std::setprecision(30) << 0.1 << '\n';
  return 0;
}
