/* Assigned gotos: a threaded interpreter, label differences, a backward jump that reallocates a VLA. */
#include <stdio.h>
static int run(const unsigned char *code, int n) {
  static void *tab[] = {&&op_inc, &&op_dec, &&op_dbl, &&op_jnz, &&op_halt};
  int acc = 0, pc = 0, steps = 0;
  long long wide = 1;
/* The bounds and step checks run before each fetch, so a program that never reaches op_halt still
   ends. */
#define NEXT do { if (pc >= n || ++steps > 1000) goto done; goto *tab[code[pc++]]; } while (0)
  NEXT;
op_inc: acc++; wide *= 3; NEXT;
op_dec: acc--; wide -= acc; NEXT;
op_dbl: acc *= 2; wide ^= acc; NEXT;
/* pc already points at the operand byte here: a taken jump loads it as the new pc, otherwise it is
   skipped. */
op_jnz: if (acc & 7) pc = code[pc]; else pc++; NEXT;
op_halt:
done:
  return acc * 1000 + steps + (int)(wide & 0xfff);
}
static int rel(int k) {
  static const int off[] = {&&a - &&a, &&b - &&a, &&c - &&a};
  int r = 0;
  for (int i = 0; i < 5; i++) {
    /* Starting at k, five steps cycle through the labels: rel(0) visits a, b, c, a, b and returns
       122. */
    goto *(&&a + off[(k + i) % 3]);
  a: r += 1; continue;
  b: r += 10; continue;
  c: r += 100;
  }
  return r;
}
static int vla_goto(int n) {
  int t = 0;
  void *where = &&top;
  int round = 0;
top:
  {
    int v[n + round];
    for (int i = 0; i < n + round; i++) v[i] = i + round;
    t += v[n + round - 1];
  }
  /* Jumping out of the block ends v's lifetime, and re-entry allocates one element more. For n = 3
     the last elements are 2, 4, 6 and 8, so t is 20. */
  if (++round < 4) goto *where;
  return t;
}
int main(void) {
  unsigned char prog[] = {0, 0, 2, 3, 0, 1, 0, 2, 4};
  unsigned char prog2[] = {0, 2, 0, 3, 0, 0, 2, 1, 3, 2, 4};
  printf("%d %d\n", run(prog, sizeof prog), run(prog2, sizeof prog2));
  printf("%d %d %d\n", rel(0), rel(1), rel(2));
  printf("%d\n", vla_goto(3));
  return 0;
}
