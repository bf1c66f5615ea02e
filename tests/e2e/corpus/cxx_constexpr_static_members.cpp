// constexpr static data members of integral, floating and pointer types:
// the value read in place, and the member defined outside its class
// ("constexpr int S::n;", which must match the const member the class
// declared) where its address is taken.
#include <stdio.h>

struct S {
  static constexpr int n = 3;
  static constexpr long big = 1L << 20;
  static const int c = 7;
  static constexpr double pi = 3.25;
  static constexpr float half = 0.5f;
  static constexpr const char* name = "circle";
};
constexpr int S::n;
constexpr long S::big;
const int S::c;
constexpr double S::pi;

int table[S::n];

int main() {
  const int* p = &S::n;
  const long* q = &S::big;
  printf("%d %d %ld %d %d\n", *p, (int)sizeof table / (int)sizeof table[0], *q, S::c, *&S::c);
  const double* r = &S::pi;
  double area = S::pi * 2 * 2;
  printf("%.2f %.2f %.1f %s\n", area, *r, S::half, S::name);
  return 0;
}
