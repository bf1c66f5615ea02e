// Objects and plain variables mixed in nested blocks, with statics and
// early exits from inner blocks.
#include <stdio.h>
struct N {
  char tag;
  N(char t) : tag(t) { printf("+%c", tag); }
  ~N() { printf("-%c", tag); }
};
int run(int mode) {
  int total = 0;
  N a('a');
  for (int i = 0; i < 3; ++i) {
    int x = i * 2;
    N b('b');
    if (mode == 1 && i == 1) {
      N c('c');
      printf("|");
      return x;
    }
    {
      N d('d');
      total += x;
      if (mode == 2) break;
    }
  }
  printf("|");
  return total;
}
int main() {
  for (int m = 0; m < 3; ++m) {
    int r = run(m);
    printf(" = %d\n", r);
  }
  return 0;
}
