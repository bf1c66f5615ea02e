// GNU C++ variable-length arrays with a brace list ("int a[n] = {0};",
// "= {}", several dimensions with "{}"): the elements given are set from the
// start and the rest are zero, over stack bytes dirtied first; the bound is
// evaluated once. Compared with g++ at -O0 and -O2. Before, these stopped
// with "initializers of variable-length arrays is not available yet".
// REQUIRES: qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: sh -c 'KORVO_REF_CFLAGS=-O2 %S/../../../e2e/run-ref.sh %s' > %t/ref2.out
// RUN: diff %t/ref.out %t/ref2.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 0 12300 6 58 391 9 3 137781 4033
// CHECK-NEXT: 4 8 0 0
extern "C" int printf(const char*, ...);
int f(int n) { int a[n] = {0}; int s = 0; for (int i = 0; i < n; ++i) s += a[i]; return s; }
int g(int n) { int a[n] = {1, 2, 3}; int s = 0; for (int i = 0; i < n; ++i) s = s * 10 + a[i]; return s; }
int h(int n) { int b[2][n] = {}; int s = 0; for (int i = 0; i < 2; ++i) for (int j = 0; j < n; ++j) s += b[i][j] + 1; return s; }
double d(int n) { double x[n] = {1.5, 0, 0, 2.5}; double s = 0; for (int i = 0; i < n; ++i) s = s * 2 + x[i]; return s; }
int e(int n) { char c[n] = {'a', 'b'}; return c[0] + c[1] * 3 + c[n - 1] * 7; }
long long q(int n) { long long z[n] = {}; return z[0] + z[n - 1] + n; }
int* ptr(int n, int* p) { int* v[n] = {p, nullptr}; return v[1] ? v[1] : v[0] + n; }
struct S { short k; };
int mix(int n) {
  // Dirty the stack first so leftover bytes would show.
  { volatile int junk[64]; for (int i = 0; i < 64; ++i) junk[i] = 0x5a5a5a5a; }
  short a[n] = {7};
  unsigned char u[n] = {};
  int s = 0; for (int i = 0; i < n; ++i) s = s * 3 + a[i] + u[i];
  return s;
}
int k(int n) { const int a[n++] = {1, 2}; return a[0] + a[1] * 10 + a[2] * 100 + n * 1000 + (int)sizeof a; }
int main() {
  int x = 0;
  printf("%d %d %d %g %d %lld %d %d %d\n", f(5), g(5), h(3), d(6), e(4), q(9), (int)(ptr(3, &x) - &x), mix(10), k(3));
  int n = 4;
  int w[n] = {n, n * 2};
  for (int i = 0; i < n; ++i) printf("%d ", w[i]);
  printf("\n");
}
