// Compound assignments and increments of a _Bool bit-field whose object has
// side effects (p++->b += 1, a[i++].b |= 1, f()->b -= 2): the object is
// evaluated once, and the field gets 0 or 1 while its neighbours keep
// their bits; the value of the expression is the field's new (or, for a
// postfix form, old) value. The reference build must agree (exit 42).
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %daroduvuza -o %t/mem.o %S/Inputs/memfns.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o %t/mem.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o %t/mem.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: powerpc-linux-gnu-gcc -mlong-double-64 -fsigned-char -funsigned-bitfields -static -O0 -w -o %t/ref %s
// RUN: sh -c 'qemu-ppc %t/ref; test $? -eq 42'

extern void exit(int);

struct F { unsigned lo : 3; _Bool b : 1; unsigned hi : 4; };

static int calls;
static struct F pool[4];
static struct F *next_field(void) { ++calls; return &pool[calls - 1]; }

static int same_bits(const struct F *f, unsigned lo, int b, unsigned hi) {
  return f->lo == lo && f->b == b && f->hi == hi;
}

int main(void) {
  struct F a[4] = {{5, 0, 9}, {2, 1, 3}, {7, 0, 15}, {0, 0, 0}};
  struct F *p = a;
  int i = 0, r;

  r = (p++->b += 1);                       /* a[0].b: 0 -> 1 */
  if (r != 1 || p != a + 1 || !same_bits(&a[0], 5, 1, 9)) exit(1);
  r = (p++->b += 2);                       /* a[1].b: 1 + 2 -> 1 */
  if (r != 1 || p != a + 2 || !same_bits(&a[1], 2, 1, 3)) exit(2);
  a[i++].b |= 1;                           /* statement form */
  if (i != 1 || !same_bits(&a[0], 5, 1, 9)) exit(3);
  r = (a[i++].b ^= 1);                     /* a[1].b: 1 -> 0 */
  if (r != 0 || i != 2 || !same_bits(&a[1], 2, 0, 3)) exit(4);
  r = a[i++].b++;                          /* postfix: old value 0, a[2].b -> 1 */
  if (r != 0 || i != 3 || !same_bits(&a[2], 7, 1, 15)) exit(5);
  r = --a[--i].b;                          /* a[2].b: 1 -> 0 */
  if (r != 0 || i != 2 || !same_bits(&a[2], 7, 0, 15)) exit(6);
  r = (a[--i].b -= 2);                     /* a[1].b: 0 - 2 -> 1 */
  if (r != 1 || i != 1 || !same_bits(&a[1], 2, 1, 3)) exit(7);

  pool[1].lo = 6; pool[1].hi = 12;
  r = (next_field()->b *= 3);              /* pool[0].b: 0 -> 0 */
  if (r != 0 || calls != 1) exit(8);
  r = next_field()->b--;                   /* postfix: old 0, pool[1].b -> 1 */
  if (r != 0 || calls != 2 || !same_bits(&pool[1], 6, 1, 12)) exit(9);
  next_field()->b <<= 1;                   /* pool[2].b: 0 -> 0 */
  ++next_field()->b;                       /* pool[3].b -> 1 */
  if (calls != 4 || pool[2].b != 0 || pool[3].b != 1) exit(10);
  exit(42);
  return 0;
}
