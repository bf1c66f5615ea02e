/* Thread-local objects: initialized, zero-filled, static, arrays and
   structures, doubles and long longs, read, written, their addresses taken
   and passed on, members and elements at offsets. */
#include <stdio.h>

__thread int counter = 1;
__thread long long wide = 5;
static __thread char bytes[3] = {1, 2, 3};
__thread int zeroed;
static __thread double real;
struct pair { short a; int b; };
__thread struct pair pairs[2] = {{7, 8}, {9, 10}};

static int *counter_address(void) { return &counter; }
static void bump(int *p, int by) { *p += by; }

int main(void) {
  bytes[1] += 4;
  wide += counter;
  zeroed = 3;
  real += 1.5;
  bump(counter_address(), 10);
  bump(&pairs[1].b, 5);
  pairs[0].a = (short)(pairs[0].a * 3);
  int i = 1;
  bytes[i + 1] = (char)(bytes[i] * 2);
  printf("%d %lld %d %d %d %g\n", ++counter, wide, bytes[1], bytes[2], zeroed, real);
  printf("%d %d %d %d\n", pairs[0].a, pairs[0].b, pairs[1].a, pairs[1].b);
  printf("%d\n", (int)((char *)&pairs[1] - (char *)&pairs[0]));
  return 0;
}
