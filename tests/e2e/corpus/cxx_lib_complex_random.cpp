// CXX_LIBRARY
// Header-only parts of the C++ library: std::complex arithmetic and abs,
// the random engines with integer distributions (the same algorithms as
// the library's own, so the same numbers), bitset, tuple and array.
#include <array>
#include <bitset>
#include <complex>
#include <cstdio>
#include <random>
#include <tuple>

int main() {
  std::complex<double> a(3.0, 4.0), b(1.0, -2.0);
  std::complex<double> c = a * b + std::conj(a) / b;
  std::printf("%g %g %g %g\n", c.real(), c.imag(), std::abs(a), std::norm(b));
  std::complex<float> f(1.5f, 2.5f);
  f *= 2.0f;
  f -= std::complex<float>(0.5f, 0.5f);
  std::printf("%g %g %d\n", f.real(), f.imag(), a == std::complex<double>(3, 4));

  std::mt19937 g(2024);
  std::minstd_rand m(7);
  std::uniform_int_distribution<int> die(1, 6);
  unsigned long sum = 0;
  for (int i = 0; i < 100; ++i) sum += die(g);
  std::printf("%lu %u %u %u\n", sum, (unsigned)g(), (unsigned)m(), (unsigned)m());

  std::bitset<16> bits(0x0f0fUL);
  bits.flip(0);
  bits <<= 2;
  std::printf("%u %lu %s\n", (unsigned)bits.count(), bits.to_ulong(), bits.to_string().c_str());

  std::tuple<int, char, double> t(1, 'x', 2.5);
  std::get<0>(t) += 41;
  std::array<int, 4> arr = {{4, 3, 2, 1}};
  int total = 0;
  for (int v : arr) total += v;
  std::printf("%d %c %g %d %d\n", std::get<0>(t), std::get<1>(t), std::get<2>(t), total, (int)arr.size());
  return 0;
}
