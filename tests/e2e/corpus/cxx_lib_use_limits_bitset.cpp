// Library use: numeric_limits of integer and floating types, bitset shifts,
// flips, conversions and their exceptions.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdexcept>
#include <stdio.h>
#include <limits>
#include <bitset>
#include <string>
#include <climits>
// Prints numeric limits as text, then works through bitsets in which bit 0 is the rightmost
// character of the string form. The sets b, c and x carry their state from step to step, so
// reordering lines changes the output. The last two blocks turn library exceptions into printed
// words.
int main() {
  printf("%d %d %u\n", std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<unsigned>::max());
  printf("%lld %llu\n", std::numeric_limits<long long>::min(), std::numeric_limits<unsigned long long>::max());
  printf("%d %d %d %d\n", std::numeric_limits<char>::is_signed, std::numeric_limits<long>::digits, std::numeric_limits<double>::digits10, std::numeric_limits<float>::max_exponent);
  printf("%g %g %g\n", std::numeric_limits<double>::epsilon(), std::numeric_limits<float>::min(), std::numeric_limits<double>::lowest());
  // NaN compares unequal even to itself, so the last value prints 1.
  printf("%d %d %d\n", std::numeric_limits<double>::has_infinity, std::numeric_limits<double>::infinity() > 1e308, std::numeric_limits<double>::quiet_NaN() != std::numeric_limits<double>::quiet_NaN());
  printf("%d %d %d\n", std::numeric_limits<signed char>::is_signed, (int)std::numeric_limits<short>::max(), std::numeric_limits<bool>::digits);
  printf("%d %d\n", std::numeric_limits<long double>::digits, std::numeric_limits<unsigned char>::digits);
  std::bitset<40> b(0xF0F0F0F0F0ULL); std::bitset<40> c(std::string("1010"));
  printf("%u %d %d %s\n", (unsigned)b.count(), b.test(4), (int)b[0], c.to_string().c_str());
  // c holds bits 1 and 3, so c << 3 toggles bits 4 and 6, which were set in b, and clears them.
  // With bit 0 flipped on, b is 0xF0F0F0F0A1 and shares no bit with c.
  b ^= c << 3; b.flip(0); b.set(39).reset(4);
  printf("%llu %u %d %d\n", b.to_ullong(), (unsigned)(b & c).count(), b.any(), b.none());
  // The shift fills with zeros from the top: 100 - 37 leaves 63 set bits, so all() is false.
  std::bitset<100> big; big.set(); big >>= 37; printf("%u %d\n", (unsigned)big.count(), big.all());
  std::bitset<8> x(0x5a); printf("%s %lu %s\n", x.to_string('.', '#').c_str(), (~x).to_ulong(), (x | std::bitset<8>(1)).to_string().c_str());
  try { std::bitset<70> y; y.set(); y.to_ulong(); } catch (std::overflow_error&) { printf("overflow\n"); }
  try { x.set(9); } catch (std::out_of_range&) { printf("oor\n"); }
  return 0;
}
