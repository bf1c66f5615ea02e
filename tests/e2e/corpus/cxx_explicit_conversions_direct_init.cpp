// explicit conversion functions in direct initialization and casts,
// conversions to enums in switch, classes in conditions of loops and ?:,
// conversion functions through base classes, templates of conversions
#include <stdio.h>
enum Mode { M0, M1, M2 };
// For v = 7 the remainder is 1, so the switch on s takes M1 and sets out to 11.
struct Sel { int v; operator Mode() const { return Mode(v % 3); } };
struct Num {
  int v;
  explicit operator int() const { return v + 1; }
  explicit operator double() const { return v + 0.5; }
  explicit operator bool() const { return v > 0; }
};
struct BaseConv { operator long() const { return 40; } };
struct DerConv : BaseConv { int extra = 2; };
struct Cnt { int n; operator bool() const { return n > 0; } void dec() { --n; } };
template <class T> struct Wrap {
  T v;
  operator T() const { return v; }
  // The cast to U is needed because braces reject a narrowing conversion; 2.75 becomes 2 in the
  // int instance.
  template <class U> explicit operator Wrap<U>() const { return Wrap<U>{static_cast<U>(v)}; }
};
int main() {
  Sel s{7};
  int out = 0;
  switch (s) { case M0: out = 10; break; case M1: out = 11; break; case M2: out = 12; break; }
  Num n{4};
  // Direct initialization may use the explicit functions, where "int i = n" would not compile. i
  // takes 4 + 1 = 5 and d takes 4.5.
  int i(n);
  double d(n);
  int j = static_cast<int>(n);
  long k = (long)(int)n;
  bool b(n);
  printf("%d %d %g %d %ld %d\n", out, i, d, j, k, (int)b);
  DerConv dc;
  long l = dc;
  long m = dc + 1;
  Cnt c{3};
  int loops = 0;
  while (c) { c.dec(); ++loops; }
  // e is converted again before each pass: 2 and 1 add 10 each and 0 stops, so loops goes from 3
  // to 23.
  for (Cnt e{2}; e; e.dec()) loops += 10;
  int pick = Cnt{0} ? 1 : (Cnt{5} ? 2 : 3);
  printf("%ld %ld %d %d\n", l, m, loops, pick);
  Wrap<double> wd{2.75};
  Wrap<int> wi = static_cast<Wrap<int>>(wd);
  double back = wd;
  int iv = wi;
  printf("%g %d %g\n", back, iv, wd * 2);
  return 0;
}
