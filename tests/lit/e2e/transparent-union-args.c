// GNU C transparent union parameters: an argument of any member's type (a
// pointer of another qualification, a null pointer constant, an int
// member) is passed as the union; a union argument is passed as it is.
// The values printed are the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

typedef union {
  int *ip;
  const char *cp;
  long *lp;
} any_ptr __attribute__((transparent_union));

union word {
  int i;
  unsigned u;
  short *sp;
} __attribute__((transparent_union));

static int read_int(any_ptr a) { return a.ip ? *a.ip : -1; }
static const char *text(any_ptr a) { return a.cp; }
static unsigned word_of(union word w) { return w.u; }
static int sum(int n, any_ptr a, union word w) { return n + read_int(a) + (int)w.u; }

int main(void) {
  int x = 42;
  long l = 7;
  const char *hello = "hello";
  char buffer[8] = "abc";
  any_ptr direct;
  direct.ip = &x;
  printf("%d %d %d\n", read_int(&x), read_int(0), read_int(direct));
  printf("%s %s %d\n", text(hello), text(buffer), read_int((int *)&l));
  printf("%u %u %u\n", word_of(5), word_of(-1), word_of(4000000000u));
  printf("%d\n", sum(1, &x, 100));
  return 0;
}
