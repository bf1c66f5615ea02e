/* Structs of several layouts passed and returned by value, assigned, copied
   into arrays and compared member by member. */
#include "kout.h"

struct c3 { char a, b, c; };
struct si { short s; int i; };
struct dc { double d; char c; };
struct big { int v[9]; char tail; };
struct nest { struct c3 x; struct dc y; short z; };

/* The narrowing is part of the result: k = 100 gives c = 300, which an 8-bit char keeps as 44. */
struct c3 mk_c3(int k) { struct c3 r; r.a = (char)k; r.b = (char)(k + 1); r.c = (char)(k * 3); return r; }
struct si mk_si(int k) { struct si r = {(short)(k * 1000), k * -77777}; return r; }
struct dc mk_dc(int k) { struct dc r = {k / 8.0, (char)(k - 50)}; return r; }
struct big mk_big(int k) {
  struct big r;
  int i;
  for (i = 0; i < 9; ++i) r.v[i] = k * i - 4;
  r.tail = (char)k;
  return r;
}
struct nest mk_nest(struct c3 x, struct dc y, short z) { struct nest n; n.x = x; n.y = y; n.z = z; return n; }

long long sum_c3(struct c3 s) { return s.a + s.b * 10 + s.c * 100; }
long long sum_si(struct si s) { return s.s + (long long)s.i * 3; }
/* Each step multiplies the running total by 7, so a member copied to the wrong position changes
   the result, which a plain sum would miss. */
long long sum_big(struct big b) {
  long long t = b.tail;
  int i;
  for (i = 0; i < 9; ++i) t = t * 7 + b.v[i];
  b.v[0] = 12345; /* the caller's copy stays */
  return t;
}
double sum_dc(struct dc a, struct dc b) { return a.d * 2 + b.d + a.c - b.c; }

int main(void) {
  struct big arr[3], copy;
  struct nest n;
  int k;
  for (k = 0; k < 6; ++k) {
    struct c3 c = mk_c3(k * 20);
    struct si s = mk_si(k);
    struct dc d = mk_dc(k), e = mk_dc(k + 9);
    out_kv("c3", sum_c3(c));
    out_kv("si", sum_si(s));
    out_d(sum_dc(d, e));
    putchar('\n');
  }
  for (k = 0; k < 3; ++k) arr[k] = mk_big(k + 2);
  copy = arr[1];
  out_kv("big", sum_big(copy));
  /* arr[1] came from mk_big(3), so v[0] is 3 * 0 - 4 = -4, and it must still be -4 after sum_big
     wrote to its own parameter. */
  out_kv("kept", copy.v[0]);
  arr[2] = arr[0];
  out_kv("same", arr[2].v[8] == arr[0].v[8] && arr[2].tail == arr[0].tail);
  /* Two returned structures feed a third call directly. With signed char the line below prints
     1565 - 9 - 47 = 1509. */
  n = mk_nest(mk_c3(5), mk_dc(3), (short)-9);
  out_kv("nest", sum_c3(n.x) + n.z + n.y.c);
  out_d(n.y.d);
  putchar('\n');
  /* Each size gets its own decimal digits: sizes 3, 8, 16 and 32, usual where double is 8-byte
     aligned, print as 3081632. */
  out_kv("sizes", (long long)(sizeof(struct c3) * 1000000 + sizeof(struct si) * 10000 + sizeof(struct dc) * 100 +
                              sizeof(struct nest)));
  /* 1 + 20 + 300 = 321, and masking with 0x3f leaves an exit status of 1. */
  return (int)(sum_c3(mk_c3(1)) & 0x3f);
}
