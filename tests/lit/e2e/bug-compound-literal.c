// Compound literals in a routine: each is a frame object initialized where
// it stands, usable as a value, as an array and through its address (the
// initialization was dropped, so the object held stack garbage).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

struct v { int x, y, z; };
static int dot(struct v a, struct v b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
static int sum(const int *p, int n) { int s = 0; while (n--) s += p[n]; return s; }

static void scribble(void) {
  volatile char junk[256];
  for (int i = 0; i < 256; ++i) junk[i] = (char)0xA5;
}

static int check(int k) {
  if (dot((struct v){1, 2, 3}, (struct v){4, 5, 6}) != 32) return 1;   // by value
  if (sum((int[]){1, 2, 3, 4, 5}, 5) != 15) return 2;                  // array to pointer
  struct v *p = &(struct v){7, 8, 9};                                   // address taken
  p->y *= 2;
  if (p->x + p->y + p->z != 32) return 3;
  int *q = (int[8]){[3] = k};                                           // the rest is zero
  if (q[3] != k || q[0] | q[1] | q[2] | q[4] | q[5] | q[6] | q[7]) return 4;
  int t = 0;
  for (int i = 0; i < 3; ++i) t += (struct v){i, k, 0}.y + ((int[]){i, 10 * i})[1];  // again each time
  if (t != 3 * k + 30) return 5;
  return 0;
}

int main(void) {
  scribble();
  int r = check(5);
  return r ? r : 42;
}
