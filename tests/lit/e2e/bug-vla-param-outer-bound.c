// The outermost bound of an array parameter is evaluated on entry for its
// side effects, after the counts of the inner variable dimensions (each
// parameter's innermost first), as the reference does: `int a[n++]` left n
// unchanged, and `int a[n++][n++][n++]` counted its dimensions outer first.
// A static routine called only from such bounds is defined (it was left
// out of the object: an undefined reference at link time).
// Run at -O0 and -Xmopt=1; the output must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o1
// RUN: diff %t.ref %t.o1
#include <stdio.h>

static int g;
static int bump(void) { return ++g; }

void once(int n, int a[n++]) { printf("once n=%d\n", n); }
void calls(int n, int a[bump()], int b[bump() + n]) { printf("calls g=%d\n", g); }
void inner_first(int n, int a[n++][n * 10]) { printf("inner n=%d row=%d\n", n, (int)sizeof a[0]); }
void three(int n, int a[n++][n++][n++]) { printf("three n=%d %d %d\n", n, (int)sizeof a[0], (int)sizeof a[0][0]); }
void across(int n, int a[n++], int b[n++][n]) { printf("across n=%d row=%d\n", n, (int)sizeof b[0]); }
void pointee(int n, int (*a)[n++], int b[n++][n]) { printf("pointee n=%d %d %d\n", n, (int)sizeof b[0], (int)sizeof *a); }
void fixed_inner(int n, int a[n++][3]) { printf("fixed n=%d row=%d\n", n, (int)sizeof a[0]); }
void declared(int, int *);
void declared(int n, int a[n += 5]) { printf("declared n=%d\n", n); }
static int loops(int n, int a[n--]) { return n; }

int main(void) {
  int x[64];
  once(3, x);
  calls(1, x, x);
  inner_first(2, (void *)x);
  three(1, (void *)x);
  across(2, x, (void *)x);
  pointee(2, (void *)x, (void *)x);
  fixed_inner(4, (void *)x);
  declared(1, x);
  int t = 0;
  for (int i = 0; i < 1000; i++) t += loops(i, x);
  printf("loops %d\n", t);
  return 0;
}
