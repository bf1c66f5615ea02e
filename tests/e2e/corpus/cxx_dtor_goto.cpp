// goto out of nested blocks destroys the objects it leaves; a jump back
// to a label before a declaration destroys the object declared after it.
#include <stdio.h>
struct G {
  int v;
  G(int x) : v(x) { printf("G%d\n", v); }
  ~G() { printf("~G%d\n", v); }
};
int main() {
  int round = 0;
again:;
  G loop(round);
  if (++round < 3) goto again;
  {
    G a(10);
    {
      G b(11);
      if (round == 3) goto out;
      G never(12);
    }
  }
out:
  printf("out %d\n", round);
  {
    G c(20);
    goto skip;
  }
skip:
  return 0;
}
