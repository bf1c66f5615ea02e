/* Local aggregates initialised from lists: large arrays partly listed (the rest zero), designators, nested structures, frames over 32 KiB with initialised locals at both ends; static address constants with offsets. */
#include <stdio.h>
#include <stddef.h>
struct In { short a; char b[3]; double d; };
struct Out { int n; struct In in[3]; long long tail; };
static int garr[100];
static struct Out gout;
static int *const gp[] = {&garr[10], &garr[99], garr + 50, 0};
/* A byte offset into gout; main stores 6.25 in that member and reads it back through this pointer. */
static char *const cp = (char *)&gout + offsetof(struct Out, in[1].d);
/* Counts elements, not bytes: 50. */
static const ptrdiff_t gd = &garr[60] - &garr[10];
/* Tripling the sum at each step makes the order matter: 1, 2 gives 5 but 2, 1 gives 7. */
static long long sum_ints(const int *p, int n) { long long s = 0; for (int i = 0; i < n; i++) s = s * 3 + p[i]; return s; }
/* Fills a large stack area with changing bytes; volatile keeps the stores. Called before each run
   of locals, it can leave non-zero data where the zeroed elements will lie. */
static void dirty(void) { volatile char junk[60000]; for (int i = 0; i < 60000; i++) junk[i] = (char)(i * 7 + 1); }
static long long locals(int k) {
  int first[10] = {k, k + 1, [7] = k * 7};
  int big[10000] = {1, 2, 3, [9000] = k, [9999] = -k};
  /* The second designator goes back to in[0] after in[2]. Nothing names in[1], so it is zero and
     adds nothing to the result. */
  struct Out o = {.n = k, .in = {[2] = {.a = 5, .b = "xy", .d = 2.5}, [0].b[1] = 9}, .tail = -1LL};
  struct In arr[4] = {{1, {2}, 3.0}, [3] = {.d = -1}};
  char s[20] = "hi";
  double last[3] = {[1] = 1.5};
  long long r = sum_ints(first, 10) + sum_ints(big, 10000) % 1000003;
  r = r * 31 + o.n + o.in[2].a + o.in[2].b[0] + o.in[2].b[2] + (long long)o.in[2].d + o.in[0].b[1] + o.in[1].a + o.tail;
  /* Elements 1 and 2 are not listed above and must read as zero. */
  for (int i = 0; i < 4; i++) r = r * 7 + arr[i].a + arr[i].b[0] + arr[i].b[2] + (long long)arr[i].d;
  for (int i = 0; i < 20; i++) r = r * 3 + s[i];
  r = r * 5 + (long long)(last[0] * 2) + (long long)(last[1] * 2) + (long long)(last[2] * 2);
  return r;
}
int main(void) {
  for (int i = 0; i < 100; i++) garr[i] = i * i;
  gout.in[1].d = 6.25;
  printf("%d %d %d %d %d\n", *gp[0], *gp[1], *gp[2], gp[3] == 0, (int)gd);
  printf("%.2f\n", *(double *)cp);
  dirty();
  printf("%lld\n", locals(3));
  dirty();
  printf("%lld\n", locals(-11));
  return 0;
}
