/* Bit fields: signed and unsigned, spanning, one bit, zero width, in unions,
   updated by compound assignment and increments. */
#include "kout.h"

struct flags {
  unsigned a : 1;
  unsigned b : 3;
  signed int c : 5;
  unsigned : 0;
  unsigned d : 12;
  int e : 7;
  unsigned f : 20;
  unsigned char g : 4;
};

union view {
  struct flags f;
  unsigned words[4];
};

struct flags global_flags = {1, 5, -3, 4000, 60, 0xABCDE, 9};

/* Takes and returns a copy, so the argument's source changes only if the caller assigns the
   result. From global_flags the first call wraps a and b to 0, c from -23 to 9, and d from 8001 to
   3905. */
struct flags bump(struct flags x) {
  x.a++;
  x.b += 3;
  x.c -= 20;
  x.d = (x.d << 1) + 1;
  x.e = -x.e;
  x.f ^= 0xFFFFF;
  x.g--;
  return x;
}

void show(const struct flags *x) {
  out_i(x->a); putchar(' ');
  out_i(x->b); putchar(' ');
  out_i(x->c); putchar(' ');
  out_i(x->d); putchar(' ');
  out_i(x->e); putchar(' ');
  out_i(x->f); putchar(' ');
  out_i(x->g); putchar('\n');
}

int main(void) {
  struct flags l = global_flags;
  union view v;
  int i;
  show(&l);
  for (i = 0; i < 5; ++i) {
    l = bump(l);
    show(&l);
  }
  /* Clears every word first, so bits that no field assignment touches print as zero. */
  for (i = 0; i < 4; ++i) v.words[i] = 0;
  v.f.c = -1;
  v.f.f = 0x12345;
  v.f.g = 15;
  for (i = 0; i < 4; ++i) {
    out_x(v.words[i]);
    putchar('\n');
  }
  out_kv("size", (long long)sizeof(struct flags));
  out_kv("signed", v.f.c < 0);
  /* The weights 1, 2 and 4 pack three tests into one number. The last one holds because bump never
     touched global_flags. */
  out_kv("cmp", (l.b > 2) + (l.e < 0) * 2 + (global_flags.d == 4000) * 4);
  return 0;
}
