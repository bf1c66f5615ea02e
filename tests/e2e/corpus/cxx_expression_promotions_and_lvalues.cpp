// expressions: promotions, mixed signedness, shifts, conditional lvalues,
// compound assignment narrowing, sizeof/alignof/decltype, lambdas used in
// expressions, comma and sequencing, character types, enum arithmetic
#include <stdio.h>
enum Small : unsigned char { S0 = 200, S1 = 255 };
enum class Big : long long { B = 1LL << 40 };
struct Pair { short a; char b; double c; };
int main() {
  unsigned char uc = 250;
  signed char sc = -100;
  unsigned short us = 65000;
  short ss = -30000;
  int r1 = uc + sc;
  unsigned r2 = us * 2u;
  // Both shorts promote to int before the multiply, so the product must fit int whatever the width
  // of r3: -30000 * 65000 is -1950000000, just inside a 32-bit int.
  long long r3 = ss * us;
  int r4 = (uc << 3) >> 2;
  int r5 = -17 / 4 + -17 % 4;
  unsigned r6 = -17u / 4u;
  printf("%d %u %lld %d %d %u\n", r1, r2, r3, r4, r5, r6);
  int x = 3, y = 4;
  (x > y ? x : y) = 10;
  // The conditional yields an lvalue, so big binds to a variable, not a copy. With x 3 and y
  // already set to 10 it names y, and adding 5 makes y 15.
  int& big = x < y ? y : x;
  big += 5;
  // Computed in int, then narrowed: 260 wraps to 4.
  uc += 10;
  sc -= 100;
  // 65000 * 4 is 260000, which keeps its low 16 bits: 63392.
  us <<= 2;
  printf("%d %d %d %d %u\n", x, y, (int)uc, (int)sc, (unsigned)us);
  printf("%d %d %d %d\n", (int)sizeof(Pair), (int)alignof(Pair), (int)sizeof(Small), (int)sizeof(Big));
  decltype(uc + uc) promoted = 0;
  // The extra parentheses make this int&, so writing rx changes x.
  decltype((x)) rx = x;
  rx = 42;
  printf("%d %d %d\n", (int)sizeof(promoted), x, (int)(S1 - S0));
  auto sq = [](int v) { return v * v; };
  int acc = 0;
  auto add = [&acc](int v) -> int& { acc += v; return acc; };
  add(sq(3)) += 1;
  // Commas run left to right: acc goes from 10 to 11 to 13 before sq reads it, giving 169.
  int z = (add(1), add(2), sq(acc));
  printf("%d %d\n", acc, z);
  char16_t c16 = u'\u00e9';
  char32_t c32 = U'\U0001F600';
  wchar_t wc = L'x';
  const char* s = "ab\0cd";
  printf("%d %u %d %d %d\n", (int)c16, (unsigned)c32, (int)wc, (int)sizeof("ab\0cd"), (int)s[3]);
  bool b1 = 5, b2 = 0.0;
  int bsum = b1 + b1 + b2 + true;
  long long bb = static_cast<long long>(Big::B) >> 38;
  printf("%d %lld %d\n", bsum, bb, (int)(Small)(S0 + 1));
  int arr[6] = {0, 1, 2, 3, 4, 5};
  int* p = arr + 5;
  int* q = &arr[1];
  printf("%d %d %d %d\n", (int)(p - q), (int)(q < p), p[-2], 3[arr]);
  return 0;
}
