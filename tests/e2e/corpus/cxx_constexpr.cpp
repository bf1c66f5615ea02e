// constexpr functions, objects and constructors: values computed by the
// compiler where a constant is needed (array bounds, enumerators, case
// labels, static_assert, static initializers) and the same functions
// called at run time, printed so that a wrong constant shows.
#include <stdio.h>

constexpr int sq(int v) { return v * v; }
constexpr int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
constexpr int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
constexpr int pick(bool c, int a, int b) { return c ? a : b; }

struct P {
  int x, y;
};
constexpr P origin = {3, 4};
constexpr int primes[] = {2, 3, 5, 7};

struct Q {
  int a, b;
  constexpr Q(int k) : a(k), b(k * 2) {}
  constexpr int sum() const { return a + b; }
};
constexpr Q q5(5);

static_assert(sq(3) == 9, "sq");
static_assert(fact(5) == 120, "fact");
static_assert(primes[2] == 5, "primes");
static_assert(origin.y == 4, "origin");
static_assert(q5.b == 10, "member");

int table[sq(3)];
enum { Fact5 = fact(5), Fib10 = fib(10) };
int computed = fact(6) + pick(true, 1, 2);

int classify(int v) {
  switch (v) {
    case sq(2): return 1;
    case fact(3): return 2;
    default: return 0;
  }
}

// Class objects from constexpr constructors inside constexpr aggregates.
struct Cv {
  int v;
  constexpr Cv(int x) : v(x * 2) {}
};
struct Wv {
  Cv c;
  int n;
};
constexpr Wv wv[2] = {{Cv(4), 5}, {Cv(6), 7}};
constexpr Cv cv = Cv(21);
static_assert(wv[1].c.v == 12 && cv.v == 42, "folded");

int main(int argc, char **argv) {
  (void)argv;
  int local[fact(3)];
  printf("sizes %d %d\n", (int)(sizeof(table) / sizeof(table[0])), (int)(sizeof(local) / sizeof(local[0])));
  printf("enums %d %d\n", (int)Fact5, (int)Fib10);
  printf("static %d %d %d\n", computed, origin.x + primes[3], q5.b);
  printf("cases %d %d %d\n", classify(4), classify(6), classify(5));
  printf("run time %d %d %d\n", sq(argc + 2), fact(argc + 3), Q(argc).sum());
  const Wv* pw = wv + (argc - 1);
  printf("class elements %d %d %d %d\n", pw[0].c.v, pw[0].n, pw[1].c.v, cv.v);
  return 0;
}
