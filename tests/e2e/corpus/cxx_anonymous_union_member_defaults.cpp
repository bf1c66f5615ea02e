// Default member initializers in anonymous unions at namespace and block
// scope: the union's member starts with its initializer (also one that is
// not the first member, and one that calls a function); a static one in a
// block is initialized once. Two units may each have such a union: its
// constructor is local to the unit.
#include <stdio.h>

static int calls;
static int next_value() { return 100 + ++calls; }

static union { int i = 42; float f; };
namespace N { static union { char c; long l = 7; }; }
static union { int computed = next_value(); unsigned u; };

int counter() {
  static union { short s = 3; int w; };
  return s++;
}

int local(int k) {
  union { char b; int a = 9; };
  a += k;
  return a;
}

int main() {
  printf("%d %ld %d\n", i, N::l, computed);
  int c1 = counter(), c2 = counter(), c3 = counter();
  printf("%d %d %d\n", c1, c2, c3);
  printf("%d %d\n", local(1), local(2));
  i = 5;
  printf("%d %d\n", i, calls);
  return 0;
}
