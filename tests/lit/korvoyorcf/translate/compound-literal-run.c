// Compound literals in routine bodies, run: each is initialised where it
// is evaluated (again on every pass of a loop), its address may be taken
// and written through, and a structure or array literal is filled
// completely. Calls of routines that answer only 0 or 1 keep their values
// when `& 1` on them is folded away. The exit status is the number of the
// first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %daroduvuza -o %t/mem.o %S/Inputs/memfns.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o %t/mem.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o %t/mem.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

struct P { int x; short y; char c; };

int scalar(int v) {
  int *p = &(int){v};
  *p += 1;
  return *p;
}
int in_loop(void) {
  int s = 0;
  for (int i = 0; i < 4; i++) {
    int *p = &(int){i * 10};
    s += *p;
    *p = 1000;  // the next pass starts from its own value again
  }
  return s;
}
int structure(int v) {
  struct P *q = &(struct P){.y = 7};
  q->x += v;
  return q->x * 100 + q->y * 10 + q->c;
}
int array(int k) { return ((int[]){3, 5, 8, 13})[k] + ((int[6]){[4] = 2})[5]; }
int by_value(void) { return (struct P){1, 2, 3}.y + (int){40}; }

int lt(int a, int b) { return a < b; }
int either(int a, int b) { return a ? lt(a, b) : (b == 2); }
int self(int n) {
  if (n > 3) return self(n - 1);
  return n == 3;
}
int value(int a) { return a; }

int main(void) {
  if (scalar(41) != 42) return 1;
  if (in_loop() != 60) return 2;
  if (structure(4) != 470) return 3;
  if (array(2) != 8 || array(3) != 13) return 4;
  if (by_value() != 42) return 5;
  if ((lt(1, 2) & 1) != 1 || (lt(2, 1) & 1) != 0) return 6;
  if ((either(0, 2) & 1) != 1 || (either(5, 4) & 1) != 0 || (either(4, 5) & 1) != 1) return 7;
  if ((self(9) & 1) != 1 || (self(2) & 1) != 0) return 8;
  if ((value(6) & 1) != 0 || (value(7) & 1) != 1) return 9;
  return 42;
}
