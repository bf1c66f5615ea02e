// A condition that starts "T(" is a declaration only with an initializer:
// "switch (Op(code[pc++]))", "if (int(v[i]))", "while (E(v[i + 1]))" and a
// for loop's condition are functional casts (they read as arrays of T
// declared without "=", error 704 and a constant-expression error), while
// "if (int(y) = 4)" and "if (int x{5})" still declare. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s
extern "C" int printf(const char*, ...);
enum Op { PUSH, ADD, HALT };
int run(const unsigned char* code) {
  int acc = 0, pc = 0;
  for (;;) {
    switch (Op(code[pc++])) {
      case PUSH: acc = acc * 10 + code[pc++]; break;
      case ADD: acc += 100; break;
      case HALT: return acc;
    }
  }
}
int count(const int* v) {
  int n = 0, i = 0;
  while (bool(v[i])) ++n, ++i;
  for (i = 0; int(v[i] - 3); ++i) ++n;
  if (int(v[0])) n += 1000;
  if (int(y) = 4) n += y * 10000;
  if (int x{5}) n += x * 100000;
  return n;
}
#ifdef BAD
// BAD: ([[@LINE+1]],{{[0-9]+}}): error 704: expected an "="
int missing_initializer() { if (int x) return x; return 0; }
#endif
int main() {
  const unsigned char code[] = {PUSH, 4, ADD, PUSH, 2, HALT};
  const int v[] = {5, 4, 3, 0};
  printf("%d %d\n", run(code), count(v));
  return 0;
}
