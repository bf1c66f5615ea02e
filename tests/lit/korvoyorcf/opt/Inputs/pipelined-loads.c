/* Loads of innermost loops moved to the start of the iteration they serve
   (-tt10,16): loaded in the pre-header and on the way back to the header. */
#include <stdio.h>

short h[48];
int w[48];

/* Both loads of the walk move: the pointer changes after them. */
int walk(const short *p, const short *end) {
  int s = 0;
  while (p != end) {
    s += p[1] - p[0];
    p++;
  }
  return s;
}

/* The loop may be left before the load: it stays. */
int until_zero(const int *p) {
  int s = 0;
  for (;;) {
    if (p[0] == 0) break;
    s += p[1];
    p += 2;
  }
  return s;
}

/* A store before the load may change what it reads: it stays. */
int store_first(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    *p = i;
    s += p[0] * 3;
    p++;
  }
  return s;
}

/* The loaded value goes on in a variable read at the top of the next
   iteration: the load moves, the variable still takes the old value. */
int previous(const int *p, int n) {
  int s = 0, v = 0;
  for (int i = 0; i < n; i++) {
    s += v;
    v = *p;
    p++;
  }
  return s + v;
}

/* Loads whose values the arms of a branch read after them move too. */
int branchy(const int *p, const int *q, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    int a = *p;
    if (a & 1) s += a;
    else s -= a;
    s += *q;
    p++;
    q++;
  }
  return s;
}

/* A loop counting i up to n keeps its load: a block on its back edge
   would cost it the count-register form. */
int counted(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i] * 5;
  return s;
}

int main(void) {
  for (int i = 0; i < 48; i++) {
    h[i] = (short)(i * i * 31);
    w[i] = i < 40 ? i * 7 - 100 : 0;
  }
  w[40] = 0;
  printf("%d %d\n", walk(h, h + 47), until_zero(w + 1));
  printf("%d %d %d\n", previous(w, 30), branchy(w, w + 3, 30), walk(h, h));
  printf("%d %d\n", store_first(w + 20, 10), w[25]);
  printf("%d\n", counted(w + 2, 33));
  return 0;
}
