// A local aligned beyond 16 bytes needs a realigned frame whose locals stay
// clear of the outgoing argument area; until that frame is built the
// compiler stops instead of placing `big` where printf writes its register
// arguments (the program printed 0 for 19).
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o %s 2>&1 | FileCheck %s
// CHECK: a frame realigned for locals aligned beyond 16 bytes is not available yet
int printf(const char *, ...);
int g(int *p) { return p[0] + p[3]; }
int f(int n) {
  int big[4] __attribute__((aligned(64))) = {n, 2, 3, 4};
  int x = n * 2;
  printf("%d\n", ((unsigned)big & 63) == 0);
  return g(big) + x;
}
int main(void) { printf("%d\n", f(5)); return 0; }
