/* Loads whose addresses lie one iteration's advance apart: with -Xcih the
   value read at the higher address is carried to the next iteration. */
#include <stdio.h>

int a[64];
double d[64];
signed char sb[64];
unsigned short us[64];

int forward(const int *x, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += x[i] * 3 + x[i + 1];
  return s;
}

int backward(const int *x, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += x[i + 1] - 2 * x[i];
  return s;
}

int falling(const int *x, int n) {
  int s = 0;
  for (int i = n; i > 0; i--) s = s * 7 + x[i] - x[i - 1];
  return s;
}

int three(const int *x, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s ^= x[i] + 2 * x[i + 1] + 5 * x[i + 2];
  return s;
}

double smooth(const double *x, int n) {
  double s = 0;
  for (int i = 0; i < n; i++) s += (x[i] + x[i + 1]) * 0.5;
  return s;
}

int bytes(const signed char *b, const unsigned short *h, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += b[i] * b[i + 1] + h[i] - h[i + 1];
  return s;
}

/* The loop writes the array it reads: the loads stay. */
void prefix(int *x, int n) {
  for (int i = 0; i < n; i++) x[i + 1] += x[i];
}

/* Stride two: loads two elements apart pair, neighbours do not. */
int stride(const int *x, int n) {
  int s = 0;
  for (int i = 0; i < 2 * n; i += 2) s += x[i] - x[i + 2] + x[i + 1];
  return s;
}

/* A conditional load in the body is not carried. */
int guarded(const int *x, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (x[i] & 1) s += x[i + 1];
    s += x[i];
  }
  return s;
}

/* The global array, indexed from a variable start. */
int global_from(int k, int n) {
  int s = 0;
  for (int i = k; i < k + n; i++) s += a[i] * a[i + 1];
  return s;
}

/* A pointer that walks: p[0] takes p[1] of the iteration before (the
   pointer and its sign-extended copy step together). */
int walk(const short *p, const short *end) {
  int s = 0;
  while (p != end) {
    s += p[1] - p[0];
    p++;
  }
  return s;
}

int main(void) {
  for (int i = 0; i < 64; i++) {
    a[i] = i * i - 7 * i + 3;
    d[i] = i * 0.25 - 3;
    sb[i] = (signed char)(i * 37);
    us[i] = (unsigned short)(i * 4099);
  }
  printf("%d %d %d %d\n", forward(a, 40), backward(a, 40), falling(a, 40), three(a, 40));
  printf("%g %d %d\n", smooth(d, 60), bytes(sb, us, 60), stride(a, 20));
  printf("%d %d %d\n", guarded(a, 50), global_from(3, 30), forward(a, 0));
  prefix(a, 30);
  printf("%d %d\n", a[30], forward(a + 5, 20));
  printf("%d %d\n", walk((const short *)us, (const short *)us + 50), walk((const short *)us, (const short *)us));
  return 0;
}
