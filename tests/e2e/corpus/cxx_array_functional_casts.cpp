// Functional casts to array types with a braced list: the pack-expansion
// idiom "(void)expand{0, (f(xs), 0)...}" with "using expand = int[]"
// (evaluated left to right) and a subscript of a temporary array.
#include <stdio.h>
int total;
void add(int v) { total += v; printf("add %d\n", v); }
template <class... T> void all(T... xs) {
  using expand = int[];
  (void)expand{0, (add(xs), 0)...};
}
typedef int I3[3];
int main() {
  all(1, 2, 3);
  int s = I3{4, 5, 6}[1];
  printf("%d %d\n", total, s);
  return 0;
}
