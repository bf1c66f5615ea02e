// EXCEPTIONS
// A delegating constructor whose own body throws after the constructor it
// delegates to has finished: the object is destroyed (its destructor runs)
// before the exception leaves; one whose target throws destroys nothing
// more. Also for a class with a virtual base.
#include <stdio.h>
struct Part {
  int id;
  Part(int i) : id(i) {}
  ~Part() { printf("  ~part %d\n", id); }
};
struct P {
  Part a;
  P(int k) : a(k) {
    if (k < 0) throw k;
    printf("  P(%d)\n", k);
  }
  P(int k, int fail) : P(k) {
    if (fail) throw fail;
    printf("  P(%d, %d)\n", k, fail);
  }
  ~P() { printf("  ~P %d\n", a.id); }
};
struct VB {
  Part v;
  VB() : v(50) {}
};
struct Q : virtual VB {
  Part q;
  Q(int k) : q(k) {}
  Q(int k, int fail) : Q(k) {
    if (fail) throw fail;
  }
  ~Q() { printf("  ~Q %d\n", q.id); }
};
int main() {
  const int cases[3][2] = {{1, 0}, {2, 7}, {-3, 0}};
  for (const auto& c : cases) {
    printf("P(%d, %d)\n", c[0], c[1]);
    try {
      P p(c[0], c[1]);
    } catch (int v) {
      printf("  caught %d\n", v);
    }
  }
  printf("Q\n");
  try {
    Q q(4, 9);
  } catch (int v) {
    printf("  caught %d\n", v);
  }
  return 0;
}
