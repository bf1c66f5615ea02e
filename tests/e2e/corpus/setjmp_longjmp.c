/* setjmp and longjmp: a jump out of nested calls, the value 0 turned into 1, jumps from a loop repeated, volatile locals kept, values live in callee-saved registers across the jump, a jump buffer in a structure. */
#include <stdio.h>
#include <setjmp.h>
static jmp_buf top;
static int depth_reached;
static void dive(int n, int when) {
  char pad[100];
  pad[n % 100] = (char)n;
  depth_reached = n + pad[n % 100] - n;
  if (n == when) longjmp(top, n * 10);
  dive(n + 1, when);
}
struct Ctx { int tag; jmp_buf env; double d; };
static void bail(struct Ctx *c, int v) { c->d *= 2; longjmp(c->env, v); }
static long long work(long long a, long long b, double f) {
  long long x = a * 3 + b, y = a ^ b, z = a - b;
  double g = f * 1.5;
  jmp_buf env;
  int r = setjmp(env);
  if (r == 0) { if (a > 0) longjmp(env, 7); return -1; }
  return x + y * 2 + z * 3 + (long long)g + r;
}
int main(void) {
  volatile int rounds = 0;
  int r = setjmp(top);
  if (r == 0) dive(0, 25);
  printf("r=%d depth=%d\n", r, depth_reached);
  r = setjmp(top);
  rounds++;
  if (rounds < 5) longjmp(top, 0);
  printf("r=%d rounds=%d\n", r, rounds);
  struct Ctx c;
  c.tag = 3; c.d = 1.5;
  volatile int seen = 0;
  int v = setjmp(c.env);
  if (v < 4) { seen += v; bail(&c, v + 1); }
  printf("v=%d seen=%d tag=%d d=%.2f\n", v, seen, c.tag, c.d);
  printf("%lld %lld\n", work(5, 9, 2.5), work(-1, 2, 1.0));
  volatile double acc = 0; volatile long long big = 1;
  for (volatile int i = 0; i < 3; i++) {
    if (setjmp(top) == 0) { acc += i * 0.5; big <<= 10; dive(0, i + 3); }
    printf("i=%d depth=%d acc=%.2f big=%lld\n", i, depth_reached, acc, big);
  }
  return 0;
}
