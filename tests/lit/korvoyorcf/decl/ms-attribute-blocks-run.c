/* Microsoft attribute blocks before parameters (of prototypes and
   definitions) and before statements of every kind: declarations, for-init
   declarations, expressions, selections, loops, labels, case labels, empty
   statements and returns. The program runs as without them, and its code
   is the same as with every block taken out (NO_BLOCKS). The cross gcc
   reads no such blocks, so the expected output is written out here. */
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=mixed+gnu_ext+c99+msvc_ext -O0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=mixed+gnu_ext+c99+msvc_ext -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' 2>/dev/null | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99+msvc_ext -O2 -s %t.blocks.s %s 2> %t.err
// RUN: FileCheck --check-prefix=WARN %s < %t.err
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99+msvc_ext -O2 -DNO_BLOCKS -s %t.plain.s %s
// RUN: diff %t.plain.s %t.blocks.s
// CHECK:      33 6 10 4 7
// CHECK-NOT:  {{.}}
// Only the unknown name is reported.
// WARN:     run.c(50,2): warning 2402: unrecognized attribute
// WARN-NOT: warning
#ifdef NO_BLOCKS
#define B(...)
#else
#define B(...) [__VA_ARGS__]
#endif
int printf(const char*, ...);

int twice(B(in) int a);
int twice(B(in) int a) { return 2 * a; }

static int sum(B(in) const int* p, B(in, defaultvalue(3)) int n, B(out, retval) int* total) {
  B(hidden) int s = 0;
  B(local) for (B(hidden) int i = 0; i < n; i++) s += p[i];
  B(helpstring("stores")) *total = s;
  B(retval) return s;
}

int pick(B(in) int k) {
  switch (k) {
    B(hidden) case 1: return 10;
    B(hidden) default: break;
  }
  B(hidden);
  B(hidden) while (k > 100) B(hidden) goto done;
  B(restricted) done: B(id(2)) return k;
}

int main(void) {
  int v[3] = {1, 2, 3};
  int t = 0;
  int r = sum(v, 3, &t);
  B(frobnicate(1, (2, 3))) if (r == 6) r = twice(r);
  { B(hidden) int w[2] = {5, 6}; B(hidden, source) r += w[1] + 15; }
  int k = 0;
  B(hidden) do k += 7; while (k < 5);
  printf("%d %d %d %d %d\n", r, t, pick(1), pick(4), k);
  return 0;
}
