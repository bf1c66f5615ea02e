// Microsoft mode from version 1400 (also the mode with no -Xc) has no
// "default" keyword: "default:" in a switch must still be the switch's
// default label. It was taken for an ordinary label named "default", so
// the switch had no default (warning 178, the default arm's code dropped).
// The reference build runs the program as plain C (where "default" is the
// keyword) for the expected output.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=mixed+msvc_ext" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.c.out
// RUN: diff %t.ref %t.c.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t+msvc_ext" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.cp.out
// RUN: diff %t.ref %t.cp.out
// RUN: %korvoyorcf -c %s -s %t.o 2>&1 | FileCheck --check-prefix=QUIET %s
// RUN: printf 'int f(int x) { default: return x; }\n' > %t.bad.c
// RUN: not %korvoyorcf -Xc=mixed+msvc_ext -c %t.bad.c -s %t.bad.o 2>&1 | FileCheck --check-prefix=OUTSIDE %s
// QUIET-NOT: warning 178
// QUIET-NOT: missing case and default labels
// QUIET: warning 1634: switch statement is missing case labels
// QUIET-NOT: warning 178
// OUTSIDE: error 123: a default label may only be used within a switch
#ifdef __cplusplus
extern "C"
#endif
int printf(const char *, ...);
static int pick(int x) {
  int r = 0;
  switch (x) {
  case 1: r = 2; break;
  default: r = 7;
  }
  return r;
}
static int only_default(int x) {
  switch (x) {
  default: return x * 3;
  }
}
int main(void) {
  printf("%d %d %d %d\n", pick(1), pick(5), only_default(4), only_default(-2));
  return 0;
}
