/* Pointers walked through loops whose zero extensions the optimiser drops
   or keeps: forward and backward walks over every element width, walks
   from computed starts, accesses some iterations skip, strides beyond
   0x7fff bytes, unsigned indexes that wrap back into the array, nested
   walks, and walking pointers read after the loop. */
#include "kout.h"

int a[300];
short sh[100];
signed char sc[100];
double d[50];
struct big { char pad[40000]; int v; };
struct big bigs[3];
struct pt { int x, y; } pts[40];

__attribute__((noinline)) int sum(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  return s;
}

__attribute__((noinline)) void down(int *p, int n) {
  for (int i = n - 1; i >= 0; i--) p[i] = p[i] * 3 - i;
}

__attribute__((noinline)) int shorts(const short *p, const signed char *c, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i] * c[i];
  return s;
}

__attribute__((noinline)) double dsum(const double *p, int n) {
  double s = 0;
  for (int i = n; i-- > 0;) s += p[i] * (i + 1);
  return s;
}

__attribute__((noinline)) int some(const int *p, const signed char *c, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (c[i] & 1) s += p[i];
  return s;
}

__attribute__((noinline)) int wide(const struct big *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += b[i].v;
  return s;
}

/* The index wraps at 2^32 and comes back into the array. */
__attribute__((noinline)) int wrapped(const int *p, unsigned from, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[from + (unsigned)i];
  return s;
}

__attribute__((noinline)) int from_middle(const int *p, int lo, int hi) {
  int s = 0;
  for (int i = lo; i < hi; i++) s += p[i - lo] ^ p[hi - 1 - (i - lo)];
  return s;
}

__attribute__((noinline)) int nested(const int *p, int rows, int cols) {
  int s = 0;
  for (int r = 0; r < rows; r++) {
    const int *row = p + r * cols;
    for (int c = 0; c < cols; c++) s += row[c] * (c + 1);
  }
  return s;
}

__attribute__((noinline)) const int *find(const int *p, int n, int v) {
  const int *q = p;
  for (int i = 0; i < n; i++, q++)
    if (*q == v) break;
  return q;
}

__attribute__((noinline)) int fields(struct pt *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    p[i].y += p[i].x;
    s += p[i].y;
  }
  return s;
}

__attribute__((noinline)) void copy_bytes(signed char *dst, const signed char *src, unsigned n) {
  for (unsigned i = 0; i < n; i++) dst[i] = src[i] + 1;
}

/* The counter is extended in every iteration and read after the loop. */
__attribute__((noinline)) int find_from(const int *v, int i, int p) {
  while (v[i] < p) i++;
  return i;
}

/* An unsigned counter that wraps through 0 while the address walks on. */
__attribute__((noinline)) unsigned find_wrap(const int *v, unsigned i, int p) {
  while (v[i] != p) i++;
  return i;
}

int e[64];

int main(void) {
  for (int i = 0; i < 64; i++) e[i] = i * 3;
  for (int i = 0; i < 300; i++) a[i] = i * 7 - 100;
  for (int i = 0; i < 100; i++) {
    sh[i] = (short)(i * 331 - 9000);
    sc[i] = (signed char)(i * 13 - 60);
  }
  for (int i = 0; i < 50; i++) d[i] = i * 0.5 - 3.0;
  for (int i = 0; i < 3; i++) bigs[i].v = i * 1000 + 7;
  for (int i = 0; i < 40; i++) {
    pts[i].x = i;
    pts[i].y = -i * 2;
  }
  out_i(sum(a, 300));
  out_i(sum(a, 0));
  out_i(sum(a + 250, 50));
  down(a + 10, 100);
  out_i(sum(a, 300));
  out_i(shorts(sh, sc, 100));
  out_i((int)dsum(d, 50));
  out_i(some(a, sc, 100));
  out_i(wide(bigs, 3));
  out_i(wrapped(a + 20, 0xfffffff6u, 20));
  out_i(from_middle(a, 30, 90));
  out_i(nested(a, 12, 25));
  out_i((int)(find(a, 300, a[123]) - a));
  out_i((int)(find(a, 300, 1 << 30) - a));
  out_i(fields(pts, 40));
  out_i(pts[39].y);
  copy_bytes(sc + 1, sc, 99);
  out_i(shorts(sh, sc, 100));
  out_i(find_from(e, 2, 50));
  out_i(find_from(e, 0, 0));
  out_i(find_wrap(e + 8, 0xfffffffau, 12));
  out_i(find_wrap(e + 8, 0xfffffffau, 27));
  return 0;
}
