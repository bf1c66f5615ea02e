// Pointers to "C" and "C++" functions convert into each other: a C++
// comparison function given to qsort (declared "C"), C functions stored in
// and called through plain function pointers, both through a typedef of
// "C" linkage.
#include <stdio.h>
#include <stdlib.h>
extern "C" {
static int twice(int x) { return x * 2; }
typedef int c_unary(int);
}
static int plus_one(int x) { return x + 1; }
static int by_value(const void* a, const void* b) { return *(const int*)a - *(const int*)b; }
static int apply(int (*f)(int), int x) { return f(x); }
int main() {
  int v[5] = {4, 1, 3, 5, 2};
  qsort(v, 5, sizeof v[0], by_value);
  int (*f)(int) = twice;
  c_unary* g = plus_one;
  printf("%d %d %d %d %d | %d %d %d\n", v[0], v[1], v[2], v[3], v[4], f(5), g(5), apply(twice, 7));
  return 0;
}
