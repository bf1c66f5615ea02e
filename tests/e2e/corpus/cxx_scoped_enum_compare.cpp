// Equality and relational operators on scoped enumerations (signed and
// unsigned bases, values beyond int), switches on them, and constant uses;
// an enumeration with a base has the base's size in memory and in calls.
#include <stdio.h>
enum class F { x = -2, y = 0, z = 7 };
enum class G : unsigned char { p = 200, q = 250 };
enum class W : unsigned long long { lo = 1, hi = 0x8000000000000000ull };
static_assert(F::x < F::y && F::z > F::y, "order");
static_assert(G::p < G::q && W::lo < W::hi, "unsigned bases");
constexpr F pick = F::z;
static_assert(pick == F::z && pick != F::x, "constexpr");
int table[static_cast<int>(F::z)];

template <class T> int all(T a, T b) {
  return (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

const char* name(F f) {
  switch (f) {
    case F::x: return "x";
    case F::y: return "y";
    case F::z: return "z";
  }
  return "?";
}

int grade(G g) {
  switch (g) {
    case G::p: return 1;
    case G::q: return 2;
    default: return 0;
  }
}

struct Packed { G g; char c; W w; };
W through(W w) { return w; }

int main() {
  printf("%d %d %d %d\n", (int)sizeof(F), (int)sizeof(G), (int)sizeof(W), (int)sizeof(Packed));
  printf("%llu\n", (unsigned long long)through(W::hi));
  F fs[] = {F::x, F::y, F::z};
  for (F a : fs)
    for (F b : fs) printf("%s%s:%d ", name(a), name(b), all(a, b));
  printf("\n");
  G gs[] = {G::p, G::q, static_cast<G>(3)};
  for (G a : gs)
    for (G b : gs) printf("%d ", all(a, b));
  printf("\n");
  printf("%d %d %d\n", all(W::lo, W::hi), all(W::hi, W::lo), all(W::hi, W::hi));
  printf("%d %d %d %d\n", grade(G::p), grade(G::q), grade(static_cast<G>(3)), (int)sizeof(table));
  F v = F::y;
  bool b = v == F::y;
  if (v != F::x && b) printf("match\n");
  return 0;
}
