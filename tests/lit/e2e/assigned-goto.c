// Assigned gotos (GNU C `&&label`, `goto *p`): local and static tables of
// label addresses, a threaded interpreter, exits out of nested loops, a
// state held as a label address, a label address kept across calls, and
// label differences in static and automatic data.  The jump may reach any
// label of the routine whose address is taken; the results must equal the
// reference build's at every level that compiles.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O0
// RUN: diff %t.ref %t.O0
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.m1
// RUN: diff %t.ref %t.m1
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O1 -Xinlinesize=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O1
// RUN: diff %t.ref %t.O1
#include <stdio.h>

// One of two labels chosen by a condition.
static int choose(int x) {
  void *p = x ? &&one : &&two;
  goto *p;
one:
  return 1;
two:
  return 2;
}

// A static dispatch table; the cases fall into each other.
static int table(int i) {
  static void *const t[] = {&&a, &&b, &&c};
  int r = 0;
  goto *t[i];
a:
  r += 1;
b:
  r += 10;
c:
  r += 100;
  return r;
}

// A threaded interpreter: every handler jumps straight to the next one.
// ADDU and MULU fold the top into the value under it and keep the top.
enum { PUSH, ADDU, MULU, DUP, DEC, JNZ, DROP, HALT };

static long run(const int *code) {
  static const void *const dispatch[] = {&&do_push, &&do_addu, &&do_mulu, &&do_dup,
                                         &&do_dec,  &&do_jnz,  &&do_drop, &&do_halt};
  long stack[8];
  int sp = 0;
  const int *pc = code;
#define NEXT goto *dispatch[*pc++]
  NEXT;
do_push:
  stack[sp++] = *pc++;
  NEXT;
do_addu:
  stack[sp - 2] += stack[sp - 1];
  NEXT;
do_mulu:
  stack[sp - 2] *= stack[sp - 1];
  NEXT;
do_dup:
  stack[sp] = stack[sp - 1];
  ++sp;
  NEXT;
do_dec:
  stack[sp - 1] -= 1;
  NEXT;
do_jnz: {
  int to = *pc++;
  if (stack[--sp]) pc = code + to;
  NEXT;
}
do_drop:
  --sp;
  NEXT;
do_halt:
  return stack[sp - 1] * 100 + sp;
#undef NEXT
}

// acc = start; for (k = n; k; --k) acc = acc op k;
static long fold(int op, int start, int n) {
  const int code[] = {PUSH, start, PUSH, n,  // 0: acc k
                      DUP, JNZ, 9,           // 4: while k
                      DROP, HALT,            // 7: acc
                      op, DEC,               // 9: acc op= k, --k
                      PUSH, 1, JNZ, 4};      // 11: again
  return run(code);
}

// Out of nested loops through a label chosen at run time; the counters
// stay live across the indirect jumps.
static int nested(int limit, int which) {
  void *exits[] = {&&found, &&too_big, &&done};
  int i, j, sum = 0;
  for (i = 0; i < 10; ++i)
    for (j = 0; j < 10; ++j) {
      sum += i * j;
      if (sum > limit) goto *exits[which];
    }
  goto *exits[2];
found:
  return i * 100 + j;
too_big:
  return -sum;
done:
  return sum;
}

// A state machine whose state is the address of the next label.
static unsigned words(const char *s) {
  void *state = &&start;
  unsigned count = 0, letters = 0;
  for (;;) {
    char c = *s++;
    goto *state;
  start:
    if (!c) break;
    if (c == ' ') continue;
    ++count;
    ++letters;
    state = &&in_word;
    continue;
  in_word:
    if (!c) break;
    if (c == ' ') {
      state = &&start;
      continue;
    }
    ++letters;
  }
  return count * 1000 + letters;
}

// A label address kept in a static and used by a later call; its block is
// reached only through that address.
static void *saved;
static int visits;
static int keeper(int jump) {
  if (!saved) saved = &&resume;
  if (jump) goto *saved;
  return 0;
resume:
  return ++visits;
}

// Label differences: a static table of offsets from a base label, of two
// widths, and one computed at run time.
static int offsets(int i) {
  static const int d[] = {&&a - &&a, &&b - &&a, &&c - &&a};
  static const short s[] = {&&c - &&b, &&a - &&c};
  int local = &&c - &&a;
  if (i < 0) return local == d[2] && s[0] + s[1] == -d[1] && d[1] > 0;
  goto *(&&a + d[i]);
a:
  return 1;
b:
  return 2;
c:
  return 3;
}

int main(void) {
  printf("%d %d %d %d %d\n", choose(1), choose(0), table(0), table(1), table(2));
  printf("%ld %ld %ld %ld\n", fold(MULU, 1, 0), fold(MULU, 1, 5), fold(MULU, 1, 10), fold(ADDU, 7, 100));
  printf("%d %d %d %d\n", nested(50, 0), nested(50, 1), nested(100000, 0), nested(200, 2));
  printf("%u %u %u\n", words("the quick  brown fox"), words(""), words("   a"));
  printf("%d %d %d\n", keeper(0), keeper(1), keeper(1));
  printf("%d %d %d %d\n", offsets(0), offsets(1), offsets(2), offsets(-1));
  return 0;
}
