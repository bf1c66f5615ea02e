// The cleanup attribute of GNU C: each variable's routine is called with
// its address wherever its scope is left (the block's end, return, break,
// continue, goto forward and backward, a statement expression's end, the
// end of a loop whose init part declares it), the newest variable first,
// after the return value is taken and before the block's variable-length
// arrays are freed (an array's own routine too, once); a variable never
// initialized by its declaration too, with the value it holds. Run at -O0
// and -O2; the output must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o2
// RUN: diff %t.ref %t.o2
#include <stdio.h>

static char trail[256];
static int n;
static void note(int *p) { trail[n++] = (char)('0' + *p % 10); }
static void note_any(void *p) { trail[n++] = (char)('a' + *(int *)p % 26); }
static void note_char(char *p) { trail[n++] = *p; }
static void note_through(int **p) { note(*p); }
static void note_old();
static void note_old(p) int *p; { trail[n++] = (char)('A' + *p % 26); }

static void show(const char *what) {
  trail[n] = 0;
  printf("%s: %s\n", what, trail);
  n = 0;
}

#define C(f) __attribute__((cleanup(f)))

static int block_end(void) {
  int a C(note) = 1;
  {
    int b C(note) = 2;
    int c C(note_any) = 2;
    trail[n++] = '-';
  }
  int d C(note_old) = 3;
  return a + d;  /* read before the cleanups */
}

static int returns(int k) {
  int a C(note) = 1;
  for (int i = 0; i < 3; ++i) {
    int b C(note) = 5;
    if (i == k) {
      int c C(note) = 7;
      b = 6;
      return b + c;
    }
  }
  return -1;
}

static void loops(void) {
  for (int i = 0; i < 4; ++i) {
    int a C(note) = i;
    if (i == 1) continue;
    {
      int b C(note) = 8;
      if (i == 2) break;
    }
    trail[n++] = '.';
  }
  int j = 0;
  while (1) {
    int w C(note) = 9;
    if (++j == 2) break;
  }
  do {
    int x C(note) = 4;
    if (j++ < 4) continue;
  } while (j < 5);
}

static void gotos(int k) {
  int count = 0;
again:;
  {
    int a C(note) = count;
    if (count++ < 2) goto again;     /* backward, out of a's scope */
    {
      int b C(note) = 5;
      if (k) goto out;                 /* forward, out of both */
    }
    trail[n++] = '.';
  }
out:
  trail[n++] = '!';
}

static void switches(int k) {
  switch (k) {
    case 1: {
      int a C(note) = 1;
      break;
    }
    case 2: {
      int b C(note) = 2;
    }
    /* falls through */
    default: {
      char c C(note_char) = 'z';
      if (k == 3) return;
    }
  }
}

static int statement_expressions(void) {
  int v = ({ int s C(note) = 6; s + 1; });
  return v;
}

static void with_arrays(int m) {
  int before C(note) = 1;
  int vla[m];
  vla[0] = 4;
  int *p C(note_through) = vla;  /* its routine reads the array: freed only after */
  (void)p;
  int after C(note) = 2;
}

static void order_of_declarators(void) {
  int a C(note) = 1, b C(note) = 2, c C(note) = 3;
}

static void uninitialized(void) {
  int u C(note);
  u = 7;
}

/* The routine sees the value the variable holds when its scope ends. */
static void sees_last_value(void) {
  int v C(note) = 1;
  v = 5;
}

static int loop_init(void) {
  int sum = 0;
  for (int i C(note) = 0; i < 3; ++i) {  /* its routine runs once, after the loop */
    int j C(note) = i + 4;
    sum += j;
  }
  trail[n++] = '.';
  return sum;
}

static int expression_break(void) {
  int r = 0;
  for (int k = 0; k < 5; ++k) r += ({ int s C(note) = k; if (k == 2) break; s; });
  return r;
}

/* A variable-length array with a cleanup routine: the routine reads it
   before it is freed, at the block's end and on a goto out. */
static void array_with_cleanup(int m, int leave) {
  {
    int a[m] C(note_any);
    a[0] = 5;
    if (leave) goto out;
    a[0] = 6;
  }
out:
  trail[n++] = '!';
}

int main(void) {
  printf("%d\n", block_end());
  show("block");
  for (int k = 0; k < 4; ++k) {
    printf("%d ", returns(k));
    show("return");
  }
  loops();
  show("loops");
  gotos(0);
  show("goto0");
  gotos(1);
  show("goto1");
  for (int k = 1; k < 4; ++k) {
    switches(k);
    show("switch");
  }
  printf("%d ", statement_expressions());
  show("stmtexpr");
  with_arrays(3);
  show("vla");
  order_of_declarators();
  show("declarators");
  uninitialized();
  show("uninit");
  sees_last_value();
  show("last");
  printf("%d ", loop_init());
  show("for init");
  printf("%d ", expression_break());
  show("break in statement expression");
  array_with_cleanup(4, 0);
  array_with_cleanup(4, 1);
  show("array");
  return 0;
}
