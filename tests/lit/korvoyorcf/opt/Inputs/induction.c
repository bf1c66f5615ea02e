/* Loops whose products of an induction variable are strength-reduced:
   each prints what it computed. */
#include <stdio.h>

int a[64];
short h[64];
int grid[8][8];

/* i * 4 into an address and i * 5 into a sum. */
int indexed(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] * 3 + i * 5;
  return s;
}

/* Counting down by 3, the product subtracted from a constant. */
int down(int n) {
  int s = 0;
  for (int i = n; i > 0; i -= 3) s += 100 - i * 7;
  return s;
}

/* The product is read after the variable moved on: the value computed
   before the update must be the one read. */
int read_after_update(int n) {
  int s = 0;
  int i = 0;
  while (i < n) {
    int p = i * 9;
    i++;
    s += p + i * 2;
  }
  return s;
}

static int twice(int x, int y) { return x * 1000 + y; }

/* A product passed beside a post-increment of its variable. */
int beside_increment(int n) {
  int s = 0;
  for (int i = 0; i < n;) s += twice(i * 6, i++);
  return s;
}

/* Two updates on different paths, one of them a second step. */
int two_paths(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (i & 1) i += 2;
    s += i * 11;
  }
  return s;
}

/* Nested: the row offset of the outer variable, the inner one's address. */
int nested(void) {
  int s = 0;
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 8; j++) s += grid[i][j] * (j * 3 + 1);
  return s;
}

/* Derived from derived: (i + 1) * 12 - 5, read after the loop too. */
int derived(int n) {
  int last = 0, s = 0;
  for (int i = 0; i < n; i++) {
    last = (i + 1) * 12 - 5;
    s ^= last;
  }
  return s + last;
}

/* Unsigned wrap: the products overflow. */
unsigned wrapping(unsigned n) {
  unsigned s = 0;
  for (unsigned i = 0xfffffff0u; i != n; i++) s += i * 0x10001u;
  return s;
}

/* A variable stepped by a value the loop changes is no induction
   variable. */
int varying_step(int n) {
  int s = 0, k = 1;
  for (int i = 0; i < n; i += k) {
    s += i * 13;
    k++;
  }
  return s;
}

/* Short elements: i * 2 into the address. */
int shorts(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += h[i] * (i + 3);
  return s;
}

/* The variable assigned inside the loop is no induction variable. */
int reset(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += i * 17;
    if (s > 400) i = n;
  }
  return s;
}

/* Literal bounds: the tests may move to a reduced product. Counting
   up with <, down with >, with != and with a product that falls. */
int bound_up(void) {
  int s = 0;
  for (int i = 0; i < 64; i++) s += a[i];
  return s;
}

int bound_down(void) {
  int s = 0;
  for (int i = 63; i > 2; i -= 2) s += a[i] * 3;
  return s;
}

int bound_not_equal(void) {
  int s = 0;
  for (int i = 5; i != 45; i += 4) s += h[i] + i * 20;
  return s;
}

int bound_falling(void) {
  int s = 0;
  for (int i = 1; i <= 30; i++) s += (1000 - i * 9) * 2;
  return s;
}

int main(void) {
  for (int i = 0; i < 64; i++) {
    a[i] = i * i - 7;
    h[i] = (short)(300 - i * 11);
    grid[i / 8][i % 8] = i ^ 5;
  }
  printf("indexed %d %d\n", indexed(64), indexed(0));
  printf("down %d %d\n", down(40), down(1));
  printf("read_after_update %d\n", read_after_update(20));
  printf("beside_increment %d\n", beside_increment(9));
  printf("two_paths %d\n", two_paths(30));
  printf("nested %d\n", nested());
  printf("derived %d\n", derived(15));
  printf("wrapping %u\n", wrapping(5u));
  printf("varying_step %d\n", varying_step(50));
  printf("shorts %d\n", shorts(64));
  printf("reset %d\n", reset(100));
  printf("bounds %d %d %d %d\n", bound_up(), bound_down(), bound_not_equal(), bound_falling());
  return 0;
}
