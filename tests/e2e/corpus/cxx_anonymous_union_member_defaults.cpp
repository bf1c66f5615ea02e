#include <stdio.h>
static union { int i = 42; float f; };
namespace N { static union { long l = 7; char c; }; }
int main() {
  static union { short s = 3; int w; };
  union { int a = 9; char b; };
  printf("%d %ld %d %d\n", i, N::l, s, a);
  i = 5; s = 4;
  printf("%d %d\n", i, s);
  return 0;
}
