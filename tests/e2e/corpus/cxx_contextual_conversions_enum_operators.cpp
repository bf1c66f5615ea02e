// user conversions in conditions, explicit conversion operators, enum operators
#include <stdio.h>
struct Flag {
  int v;
  explicit operator bool() const { return v != 0; }
};
struct Count {
  int n;
  operator int() const { return n * 2; }
};
enum Color { Red = 1, Green = 2, Blue = 4 };
// The built-in | on two Color values yields int, so the result is cast back.
inline Color operator|(Color a, Color b) { return Color(int(a) | int(b)); }
inline Color& operator|=(Color& a, Color b) { a = a | b; return a; }
inline bool operator!(Color c) { return c == 0; }
enum class Dir : unsigned char { N, E, S, W };
// Masking with 3 wraps W round to N; the mask relies on there being exactly four directions.
inline Dir operator++(Dir& d) { d = Dir((unsigned(d) + 1) & 3); return d; }
inline Dir operator++(Dir& d, int) { Dir old = d; ++d; return old; }
inline int operator+(Dir d, int k) { return int(d) * 10 + k; }
struct Ptr {
  int* p;
  explicit operator int*() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};
int main() {
  Flag f{3}, z{0};
  int hits = 0;
  if (f) hits += 1;
  if (!z) hits += 2;
  if (f && !z) hits += 4;
  while (z) { hits += 100; break; }
  hits += f ? 8 : 0;
  // The condition converts g anew before each pass, so g runs through 2 and 1 and adds 32,
  // bringing hits to 47.
  for (Flag g{2}; g; g.v--) hits += 16;
  bool b(f);
  printf("hits=%d b=%d\n", hits, (int)b);
  Count c{5};
  int s = c + 1;
  long l = c;
  double d = c;
  if (c) s += 1000;
  // The switch converts c to 10 through operator int, so s goes from 1011 to 1018.
  switch (c) { case 10: s += 7; break; default: s -= 7; }
  printf("s=%d l=%ld d=%g arr=%d\n", s, l, d, "abcdefghijkl"[c]);
  Color col = Red;
  col |= Blue;
  col = col | Green;
  printf("col=%d not=%d\n", (int)col, (int)!Color(0));
  Dir dd = Dir::W;
  Dir before = dd++;
  ++dd;
  printf("dir=%d before=%d plus=%d\n", (int)dd, (int)before, dd + 3);
  int x = 42;
  Ptr p{&x}, q{nullptr};
  // The condition may use the explicit operator bool, but reaching the int* takes a cast because
  // that conversion is explicit too.
  if (p && !q) printf("ptr=%d\n", *static_cast<int*>(p));
  return 0;
}
