// Conditions that declare a class object initialized from an aggregate
// temporary ("if (Code c = Code{3})"): the object holds the temporary's
// members each time the condition is evaluated, in if, switch and while.
#include <stdio.h>
static int calls;
struct Code {
  int v;
  operator int() const { ++calls; return v; }
};
struct Pair {
  int a[2];
  Code c;
  explicit operator bool() const { return a[0] + a[1] + c.v != 0; }
};
int main() {
  int seen = 0;
  if (Code c = Code{3}) seen += c.v;
  if (Code z = Code{0}) seen += 100; else seen += z.v + 1000;
  switch (Code d = Code{4}) {
    case 4: seen += 10 * d.v; break;
    default: seen = -1;
  }
  int n = 3;
  while (Pair p = Pair{{n - 1, 0}, Code{n - 1}}) {
    printf("pair %d %d %d\n", p.a[0], p.a[1], p.c.v);
    --n;
  }
  printf("seen %d calls %d\n", seen, calls);
  return 0;
}
