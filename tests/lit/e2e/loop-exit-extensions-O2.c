// Counters and sums whose per-pass sign extension is made once after the
// loop, for loops left at the bottom and through early exits: the values
// after the loop must be the whole, extended values, negative ones too,
// wherever they are read (returned, widened, used as an index, merged with
// the zero-trip value). Every line must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
#include <stdio.h>

__attribute__((noinline)) int find(const int *a, int n, int x) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] == x) break;
  return i;
}
// Counting down past zero: the early exit leaves with a negative index.
__attribute__((noinline)) long long find_down(const int *a, int from, int x) {
  int i;
  for (i = from; i > -50; i--)
    if (a[i + 50] == x) break;
  return (long long)i * 1000;
}
__attribute__((noinline)) int firstneg(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += p[i];
    if (s < 0) break;
  }
  return s;
}
// The sum leaves early or at the end and indexes an array after the loop.
__attribute__((noinline)) int table_at(const int *p, int n, const int *t) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += p[i];
    if (s < -20 || s > 50) break;
  }
  return t[s + 100];
}
__attribute__((noinline)) long long scaled(const short *p, int n) {
  int i = -5;
  do {
    if (p[i + 5] == 0) return -1;
    i++;
  } while (i < n);
  return (long long)i * 3;
}
__attribute__((noinline)) int match(const unsigned char *s, const unsigned char *t, int max) {
  int k = 0;
  while (k < max && s[k] == t[k]) k++;
  return k;
}

int main(void) {
  int a[100], t[201];
  short h[40];
  for (int i = 0; i < 100; i++) a[i] = (i * 37) % 101 - 50;
  for (int i = 0; i < 201; i++) t[i] = i * i - 7;
  for (int i = 0; i < 40; i++) h[i] = (short)(i == 30 ? 0 : i + 1);
  int xs[] = {a[0], a[5], a[99], 1000, -50};
  for (int k = 0; k < 5; k++) {
    printf("find %d %d %d\n", find(a, 100, xs[k]), find(a, 0, xs[k]), find(a, 1, xs[k]));
    printf("down %lld %lld\n", find_down(a, 49, xs[k]), find_down(a, -49, xs[k]));
  }
  int neg[] = {3, -1, -5, 2, -25, 7};
  printf("firstneg %d %d %d %d\n", firstneg(neg, 6), firstneg(neg, 2), firstneg(neg, 0), firstneg(a, 100));
  printf("table %d %d %d\n", table_at(neg, 6, t), table_at(neg, 0, t), table_at(a + 3, 20, t));
  printf("scaled %lld %lld %lld\n", scaled(h, 20), scaled(h, 30), scaled(h, -8));
  unsigned char s1[] = "abcdefgh", s2[] = "abcdxfgh";
  printf("match %d %d %d %d\n", match(s1, s2, 8), match(s1, s1, 8), match(s1, s2, 0), match(s1, s2, -3));
  return 0;
}
