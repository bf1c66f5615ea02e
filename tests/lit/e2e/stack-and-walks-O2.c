// Loops at -O2 whose loads come from values already at hand: the fields
// of a local structure copied each iteration (read back from the frame
// slot they were stored to), with dynamic allocation moving the stack
// pointer between the store and the load in other routines; walks over the
// same parameter merged while stores go through them; the two orders of a
// subtraction in the arms of a condition; a named array indexed by shifted
// and masked values up to its last element, without the extension of the
// sum. Every line must equal the
// reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
#include <stdio.h>
#include <string.h>

typedef struct { int op, arg; } Ins;
static const Ins prog[] = {{0, 5}, {1, 7}, {0, -3}, {2, 0}, {1, 4}, {2, 0}, {2, 0}, {0, 9}, {3, 0}};
static int stack[16];

__attribute__((noinline)) int run(void) {
  int sp = 0, pc = 0;
  for (;;) {
    Ins in = prog[pc++];
    switch (in.op) {
    case 0: stack[sp++] = in.arg; break;
    case 1: stack[sp++] = in.arg * 2; break;
    case 2: sp--; stack[sp - 1] += stack[sp]; break;
    case 3: return stack[sp - 1] * 100 + in.arg + sp;
    }
  }
}

// alloca between a local's store and its load: the slot is read through
// the frame, the new block through the moved stack pointer.
__attribute__((noinline)) int moved(int n) {
  int total = 0;
  for (int i = 1; i <= n; i++) {
    volatile int keep = i * 3;
    int local[4] = {i, i + 1, i + 2, i + 3};
    char *p = __builtin_alloca(16 + i);
    memset(p, i, 16 + i);
    total += local[0] + local[3] + p[i] + keep;
  }
  return total;
}

__attribute__((noinline)) int vla(int n) {
  int total = 0;
  for (int i = 1; i <= n; i++) {
    Ins in = prog[i % 9];
    int v[i];
    for (int k = 0; k < i; k++) v[k] = k * in.arg;
    total += v[i - 1] + in.op;
  }
  return total;
}

__attribute__((noinline)) int sad(const unsigned char *a, const unsigned char *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return s;
}

// Both arms subtract with the operands swapped and a third shared one.
__attribute__((noinline)) int swapped(const int *a, const int *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] < b[i] ? (b[i] - a[i]) * 3 : (a[i] - b[i]) >> 1;
  return s;
}

// Walks of one parameter, the store of one read by the next iteration's
// load through another (p and q the same array).
__attribute__((noinline)) void smear(int *p, int *q, int n) {
  for (int i = 1; i < n; i++) {
    if (p[i] & 1) p[i] = q[i - 1] + p[i];
    else p[i] = q[i - 1] - p[i];
  }
}

static unsigned bits[64];
static unsigned short halves[300];
__attribute__((noinline)) unsigned marks(int limit, unsigned salt) {
  for (int i = 0; i < 64; i++) bits[i] = 0;
  for (int i = 3; i < 40; i += 3)
    for (int j = i; j < limit; j += i) bits[j >> 5] |= 1u << (j & 31);
  unsigned h = 0;
  for (int i = 0; i < 64; i++) h = h * 33 + bits[i];
  for (unsigned k = 0; k < 1000; k++) h += halves[((k * salt) >> 3) % 300] + halves[(k ^ salt) & 255];
  return h;
}

int main(void) {
  static unsigned char a[40], b[40];
  static int x[40], y[40];
  for (int i = 0; i < 40; i++) {
    a[i] = (unsigned char)(i * 37 + 11);
    b[i] = (unsigned char)(i * 91 + 200);
    x[i] = i * 1000 - 17000;
    y[i] = 5000 - i * i * 13;
  }
  printf("run %d\n", run());
  printf("moved %d %d\n", moved(1), moved(7));
  printf("vla %d %d\n", vla(1), vla(20));
  printf("sad %d %d %d\n", sad(a, b, 40), sad(b, a, 40), sad(a, a + 1, 39));
  printf("swapped %d %d\n", swapped(x, y, 40), swapped(y, x, 40));
  smear(x, x, 40);
  int h = 0;
  for (int i = 0; i < 40; i++) h = h * 31 + x[i];
  printf("smear %d\n", h);
  for (int i = 0; i < 300; i++) halves[i] = (unsigned short)(i * 977 + 3);
  printf("marks %u %u\n", marks(2048, 7), marks(64 * 32, 0xfffffff1u));
  return 0;
}
