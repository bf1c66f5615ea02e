// Members of anonymous unions and structures are reached through the
// member that holds them: their offsets count from the anonymous class.
// Every such member was read and written at its offset inside the
// anonymous class alone, so `q->f` wrote over `kind` at offset 0.  Nested
// levels, through pointers, globals and locals, offsetof, and initializers.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xmopt=1 -I%S/../../e2e/include -s %t/prog1.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/prog1.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog1 %t/crt0.o %t/prog1.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: sh -c 'qemu-ppc64 %t/prog1; test $? -eq 42'
#include <stddef.h>

struct A { int kind; union { int i; float f; }; };
struct N {
  char tag;
  struct { short lo, hi; };
  long long pad;
  struct { int x; union { int y; struct { char c, d; }; }; };
};

struct A ga = {7, {9}};
struct N gn;

static int check_a(struct A *p, int kind, int i) { return p->kind == kind && p->i == i; }

int main(void) {
  struct A a;
  struct A *q = &a;
  a.kind = 5;
  q->f = 1.5f;
  if (a.kind != 5 || q->i != 0x3fc00000) return 1;
  if (!check_a(&ga, 7, 9)) return 2;
  ga.i = 11;
  if (!check_a(&ga, 7, 11)) return 3;
  gn.tag = 1; gn.lo = 2; gn.hi = 3; gn.pad = 4; gn.x = 5; gn.c = 6; gn.d = 7;
  unsigned char *b = (unsigned char *)&gn;
  if (b[0] != 1 || b[3] != 2 || b[5] != 3 || b[19] != 5 || b[20] != 6 || b[21] != 7) return 4;
  if (gn.tag != 1 || gn.lo != 2 || gn.hi != 3 || gn.pad != 4 || gn.x != 5 || gn.y != 0x06070000) return 5;
  struct N *pn = &gn;
  pn->y += 1;
  if (pn->d != 7 || pn->c != 6 || b[23] != 1 || pn->x != 5) return 6;
  if (offsetof(struct A, f) != 4 || offsetof(struct N, hi) != 4 || offsetof(struct N, d) != 21) return 7;
  struct A la = {3, {4}};
  if (la.kind != 3 || la.i != 4) return 8;
  return 42;
}
