// Arrays (volatile ones too) whose value is discarded: "(void)a", "a;",
// a member array reached through a call: nothing is read from the array
// and what computes its place (the call, a comma operand) still runs.
#include <stdio.h>
struct W { volatile int arr[8]; int n; };
static int calls;
static struct W w;
static struct W* get(void) { ++calls; return &w; }
static void clobber(void) { volatile int a[64]; for (int i = 0; i < 64; ++i) a[i] = -1; (void)a; }
int main(void) {
  volatile int b[3] = {1, 2, 3};
  clobber();
  (void)b;
  b;
  (void)get()->arr;
  get()->arr;
  (void)(calls++, b);
  printf("%d %d\n", calls, b[1]);
  return 0;
}
