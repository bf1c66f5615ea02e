/* An enumeration whose values need more than int, and a packed one, have
   the size of the kind their values chose, in sizeof, arrays and calls. */
#include <stdio.h>
enum wide { w_small = 1, w_big = 0x100000000LL };
enum packed { p_a = 1, p_b = 200 } __attribute__((packed));
struct holder { enum packed p; char c; enum wide w; };
enum wide pass(enum wide w) { return w; }
int main(void) {
  enum packed arr[5];
  printf("%d %d %d %d\n", (int)sizeof(enum wide), (int)sizeof(enum packed), (int)sizeof(arr),
         (int)sizeof(struct holder));
  printf("%lld\n", (long long)pass(w_big));
  return 0;
}
