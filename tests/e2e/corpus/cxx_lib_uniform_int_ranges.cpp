// std::uniform_int_distribution over engines of 32-bit, 64-bit and smaller
// ranges, into types narrower and wider than the engine's: the C++ library
// picks its reduction by the engine's range and the width type macros
// (a 32-bit engine's draws go through a 64-bit multiply), so each draw of
// the sequence must match the reference's.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <random>
template <class E, class T>
unsigned long long draw(E &e, T lo, T hi, int n) {
  std::uniform_int_distribution<T> d(lo, hi);
  unsigned long long h = 0;
  for (int i = 0; i < n; ++i) h = h * 1000003u + (unsigned long long)(long long)d(e);
  return h;
}
int main() {
  std::mt19937 g(2024);
  std::mt19937_64 g64(99);
  std::minstd_rand m(5);
  printf("%llu\n", draw<std::mt19937, unsigned short>(g, 0, 65535, 50));
  printf("%llu\n", draw<std::mt19937, unsigned>(g, 0, 65535, 50));
  printf("%llu\n", draw<std::mt19937, short>(g, -30000, 30000, 50));
  printf("%llu\n", draw<std::mt19937, int>(g, 1, 6, 200));
  printf("%llu\n", draw<std::mt19937, unsigned>(g, 0, 0xfffffffeu, 50));
  printf("%llu\n", draw<std::mt19937, long long>(g, -5000000000LL, 5000000000LL, 50));
  printf("%llu\n", draw<std::mt19937_64, int>(g64, -1000, 1000, 50));
  printf("%llu\n", draw<std::mt19937_64, unsigned long long>(g64, 0, ~0ULL, 20));
  printf("%llu\n", draw<std::minstd_rand, int>(m, 0, 99, 50));
  printf("%llu\n", draw<std::minstd_rand, long long>(m, 0, 1LL << 40, 20));
  std::uniform_int_distribution<unsigned char> uc(0, 255);
  for (int i = 0; i < 8; ++i) printf("%u ", (unsigned)uc(g));
  printf("\n");
  return 0;
}
