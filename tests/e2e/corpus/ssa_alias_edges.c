/* Loads and stores the SSA optimiser's memory steps must not merge or
   drop: pointers into one array, overlapping offsets, unions, char
   pointers over other objects, volatile accesses, calls between, stores
   in loops and on one arm of a join. Compare with the optimiser on
   (-O2). */
#include <stdio.h>
#include <string.h>

static int arr[8];
int global_a, global_b;
static volatile int vol;

__attribute__((noinline)) static void bump(int *p) { *p += 10; }
__attribute__((noinline)) static void touch_global(void) { global_a += 100; }

static int two_pointers(int *p, int *q) {
  *p = 1;
  *q = 2;
  return *p; /* 2 when p == q */
}

static int offsets(int *p) {
  p[0] = 5;
  p[1] = 6;
  short *h = (short *)p;
  h[1] = 7; /* inside p[0] */
  return p[0] + p[1];
}

union word {
  int i;
  float f;
  unsigned char b[4];
};

static int through_union(union word *u, float x) {
  u->f = x;
  int bits = u->i;
  u->b[0] ^= 0xff;
  return bits ^ u->i;
}

static int through_chars(int *p) {
  *p = 0x01020304;
  unsigned char *c = (unsigned char *)p;
  c[3] = 0x40;
  return *p;
}

static int volatile_reads(void) {
  vol = 3;
  int a = vol;
  vol = 4;
  int b = vol;
  return a * 10 + b;
}

static int call_between(void) {
  global_a = 1;
  int before = global_a;
  touch_global();
  int after = global_a;
  int local = 5;
  bump(&local);
  return before + after + local;
}

static int loop_stores(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    arr[i & 7] = i;
    s += arr[(i + 7) & 7];
  }
  return s;
}

static int join_stores(int c, int *p) {
  *p = 1;
  if (c)
    *p = 2;
  else
    global_b = 3;
  return *p + global_b;
}

static int dead_and_live(int *out) {
  int tmp[4];
  memset(tmp, 0, sizeof tmp);
  tmp[2] = 9;
  *out = tmp[2];
  *out = *out + 1; /* the first store to *out is overwritten */
  return tmp[0] + tmp[2];
}

static int same_array(int i, int j) {
  arr[i] = 11;
  arr[j] = 22;
  return arr[i] * 100 + arr[j];
}

/* A global summed in a loop: kept in a register only when the loop reads
   nothing that may be it. */
static int total;
static int sums[4] = {1, 2, 3, 4};
static void add_into(int n, const int *a, int *t) {
  for (int i = 0; i < n; i++)
    *t += a[i];
}
static void add_shorts(int n, const short *a) {
  for (int i = 0; i < n; i++)
    total += a[i];
}
static int maybe_loaded(int c, int *p) {
  if (c)
    *p = 7;
  return *p * 2;
}

int main(void) {
  int x = 0;
  union word u;
  int out = 0;
  printf("%d %d\n", two_pointers(&x, &x), x);
  int y[2];
  printf("%d\n", offsets(y));
  printf("%d\n", through_union(&u, 1.5f));
  printf("%d\n", through_chars(&x));
  printf("%d\n", volatile_reads());
  printf("%d %d\n", call_between(), global_a);
  printf("%d\n", loop_stores(20));
  printf("%d %d\n", join_stores(1, &x), join_stores(0, &x));
  printf("%d %d\n", dead_and_live(&out), out);
  printf("%d %d\n", same_array(3, 3), same_array(2, 5));
  add_into(4, sums, &sums[2]); /* reads its own running sum */
  printf("%d %d\n", sums[2], sums[3]);
  total = 1;
  short sh[4] = {1, 2, 3, 4};
  add_shorts(4, sh);
  printf("%d\n", total);
  x = 3;
  printf("%d %d\n", maybe_loaded(0, &x), maybe_loaded(1, &x));
  return 0;
}
