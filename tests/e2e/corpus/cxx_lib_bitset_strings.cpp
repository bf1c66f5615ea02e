// std::bitset from the cross g++'s C++ library headers: to_string with
// and without its characters, shifts across word boundaries (70 and 128
// bits), construction from strings, to_ulong/to_ullong, the bit
// reference, and the exceptions of a bad position, a bad character and a
// value too wide for unsigned long (std::overflow_error).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <bitset>
#include <string>
#include <stdexcept>
int main() {
  std::bitset<70> b(0xF0F0F0F0F0F0F0F0ull);
  b.set(69); b.flip(0);
  std::string s = b.to_string();
  printf("%s\n", s.c_str());
  printf("%s\n", (b << 5).to_string('.', '#').c_str());
  printf("%s\n", (b >> 66).to_string().c_str());
  printf("count %u any %d none %d all %d\n", (unsigned)b.count(), b.any(), b.none(), b.all());
  std::bitset<12> c(std::string("101100111000"));
  std::bitset<12> d("1100", 4);
  printf("%lu %lu %s %s\n", c.to_ulong(), d.to_ulong(), (c & d).to_string().c_str(), (c ^ ~d).to_string().c_str());
  printf("%llu %d %d\n", (unsigned long long)c.to_ullong(), c.test(3), (int)c[11]);
  c[0] = true; c[1] = ~c[1];
  printf("%s %d\n", c.to_string().c_str(), c == std::bitset<12>(0xB3B));
  try { c.test(20); } catch (std::out_of_range&) { printf("oor\n"); }
  try { std::bitset<8> bad(std::string("10x1")); } catch (std::invalid_argument&) { printf("inv\n"); }
  try { b.to_ulong(); } catch (std::overflow_error&) { printf("ovf\n"); }
  std::bitset<32> e(0x80000001u);
  e <<= 1; printf("%lx ", e.to_ulong()); e >>= 3; printf("%lx\n", e.to_ulong());
  std::bitset<128> big; big.set(); big.reset(64); big >>= 60;
  printf("%u %s\n", (unsigned)big.count(), big.to_string().substr(0, 72).c_str());
  std::hash<std::bitset<32>> h; printf("%d\n", h(e) == h(std::bitset<32>(e)));
  return 0;
}
