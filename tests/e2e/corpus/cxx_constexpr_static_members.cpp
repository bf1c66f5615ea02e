// constexpr static data members: the value read in place, and the member
// defined outside its class ("constexpr int S::n;", which must match the
// const member the class declared) where its address is taken.
#include <stdio.h>

struct S {
  static constexpr int n = 3;
  static constexpr long big = 1L << 20;
  static const int c = 7;
};
constexpr int S::n;
constexpr long S::big;
const int S::c;

int table[S::n];

int main() {
  const int* p = &S::n;
  const long* q = &S::big;
  printf("%d %d %ld %d %d\n", *p, (int)sizeof table / (int)sizeof table[0], *q, S::c, *&S::c);
  return 0;
}
