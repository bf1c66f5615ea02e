// Whole copies of small local structures taken part by part: the other
// side indexed by a value, with side effects, through a pointer, or read
// through a part of the structure being assigned (the index or pointer is
// held before the first part is written); const sources and targets that
// are array elements or dereferences; a volatile source keeps the copy
// whole. Every line at -O0 and -O2 must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O0 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O0
// RUN: diff %t.ref %t.O0
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
#include <stdio.h>

struct S { int a, b; };
struct L { struct L *next; int v; };
struct N { struct S in; short k; };

static const struct S ctab[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
static struct S tab[4] = {{10, 20}, {30, 40}, {50, 60}, {70, 80}};
static volatile struct S vs = {9, 11};
static int calls;

__attribute__((noinline)) int pick(int i) { calls++; return i & 3; }

__attribute__((noinline)) int self_index(int i) {
  struct S s;
  s.a = i;
  s.b = 0;
  s = ctab[s.a];  // the second part's index is the first part's old value
  return s.a * 10 + s.b;
}

__attribute__((noinline)) int side_effects(int n) {
  int pc = 0, t = 0;
  for (int r = 0; r < n; r++) {
    struct S in = ctab[pc++ & 3];
    t += in.a * 3 + in.b;
    in = tab[pick(pc)];
    t += in.a - in.b;
  }
  return t * 100 + pc;
}

__attribute__((noinline)) int through_self(struct L *l) {
  struct L x = *l;
  int t = 0;
  while (x.next) {
    x = *x.next;  // the pointer is a part of x
    t = t * 7 + x.v;
  }
  return t;
}

__attribute__((noinline)) int to_elements(int n) {
  int j = 0;
  for (int i = 0; i < n; i++) {
    struct S s = {i, i * i};
    struct N m = {{i + 1, s.a}, 3};
    tab[j++ & 3] = s;
    struct S *p = &tab[(j + 1) & 3];
    *p++ = s;
    s.a += m.in.a;
    s = *--p;
    m.in = s;
    j += s.b + m.in.a + m.k;
  }
  return j;
}

__attribute__((noinline)) int from_volatile(void) {
  struct S s = vs;
  vs.a++;
  struct S t = vs;
  return s.a * 100 + t.a + t.b;
}

int main(void) {
  struct L l3 = {0, 3}, l2 = {&l3, 2}, l1 = {&l2, 1}, l0 = {&l1, 5};
  for (int i = 0; i < 4; i++) printf("self %d %d\n", i, self_index(i));
  printf("side %d calls %d\n", side_effects(9), calls);
  printf("list %d\n", through_self(&l0));
  printf("elements %d", to_elements(7));
  for (int i = 0; i < 4; i++) printf(" %d/%d", tab[i].a, tab[i].b);
  printf("\nvolatile %d\n", from_volatile());
  return 0;
}
