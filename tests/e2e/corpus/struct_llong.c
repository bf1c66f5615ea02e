/* Structs holding long long beside other members: passed and returned by value, in arrays, through pointers. */
#include "kout.h"

static long long vals[] = {-1073741824LL, -12345LL, -7LL, -1LL, 0LL, 1LL, 2LL, 7LL, 12345LL, 1073741823LL};
/* The cast to int keeps comparisons with the signed loop counters signed. */
#define N (int)(sizeof vals / sizeof vals[0])

struct box { char tag; long long v; short n; long long w[2]; };

struct box make(char tag, long long v, int n) {
  struct box b;
  b.tag = tag;
  b.v = v;
  b.n = (short)n;
  b.w[0] = v;
  /* Division truncates toward zero, so -7 gives -3 and -1 gives 0. */
  b.w[1] = (long long)(v / 2);
  return b;
}

/* b is the callee's copy, so the swap and the new tag reach the caller only through the return
   value. */
struct box swap_halves(struct box b) {
  long long t = b.w[0];
  b.w[0] = b.w[1];
  b.w[1] = t;
  b.tag++;
  return b;
}

void show(struct box b) {
  putchar(b.tag);
  putchar(' ');
  out_i((long long)(b.v));
  putchar(' ');
  out_i(b.n);
  putchar(' ');
  out_i((long long)(b.w[0]));
  putchar(' ');
  out_i((long long)(b.w[1]));
  putchar('\n');
}

/* Unlike swap_halves, this changes the caller's object, and afterwards both halves are equal. */
void scale(struct box *b, int k) { b->n = (short)(b->n * k); b->w[1] = b->w[0]; }

struct box boxes[N];

int main(void) {
  int i;
  struct box last;
  for (i = 0; i < N; ++i) boxes[i] = make((char)('a' + i), vals[i], i * 3 - 5);
  for (i = 0; i < N; ++i) {
    struct box b = swap_halves(boxes[i]);
    show(b);
    scale(&boxes[i], i);
    show(boxes[i]);
  }
  last = boxes[N - 1];
  last.v = boxes[0].v;
  show(last);
  show(swap_halves(swap_halves(make('z', vals[N / 2], 7))));
  out_kv("size", (long long)sizeof(struct box));
  /* n started as 1 * 3 - 5 = -2 and was scaled by 1, so the masked status is 126. */
  return boxes[1].n & 0x7f;
}
