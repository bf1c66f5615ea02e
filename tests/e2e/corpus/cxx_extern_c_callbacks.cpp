// Pointers to C++ functions passed through C-linkage functions and back:
// a C function returns one, takes one as a callback, stores one in a
// table, and a C function's address is kept in a C++ pointer.
#include <stdio.h>
typedef int (*int_routine)(int);
static int twice(int x) { return x * 2; }
static int square(int x) { return x * x; }
extern "C" int_routine pick(int which) { return which ? square : twice; }
extern "C" int (*pick_direct(int which))(int) { return which ? &twice : &square; }
extern "C" int apply(int (*cb)(int), int v) { return cb(v); }
extern "C" {
static int negate(int x) { return -x; }
int (*table[3])(int) = {twice, square, negate};
}
int main() {
  printf("%d %d\n", pick(0)(5), pick(1)(5));
  printf("%d %d\n", pick_direct(0)(6), pick_direct(1)(6));
  printf("%d %d\n", apply(twice, 7), apply(negate, 7));
  int (*cxx)(int) = negate;
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += table[i](3);
  printf("%d %d\n", cxx(4), sum);
  return 0;
}
