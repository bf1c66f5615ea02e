// A function-like macro called inside a block-scope declaration that the
// parser reads ahead to tell from an expression ("int (*f)(P(int))", after
// a parenthesized declarator). The tokens read ahead are read again by the
// parse; they held the macro's argument tokens in place of its expansion,
// so the parse lost them: "int (*f)(P(int)) = twice;" was refused, and
// "int (*g)(E(in) int);" silently declared g as "int (*)()" (only warning
// 12). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK:      f 6 g 8 h 10 k 12
// CHECK-NEXT: a 4 4 n 5
extern "C" int printf(const char*, ...);
#define P(x) x
#define E(x)
#define N(x, y) x + y

static int twice(int a) { return 2 * a; }

int main() {
  int (*f)(P(int)) = twice;
  int (*g)(E(in) int) = twice;
  int (h)(P(int) a);
  int (*k)(int, P(int)) = nullptr;
  int (a)[P(4)];
  int (*p)[N(2, 2)] = &a;
  int (n) = N(2, 3);
  printf("f %d g %d h %d k %d\n", f(3), g(4), h(5), k ? 0 : 12);
  printf("a %d %d n %d\n", (int)(sizeof a / sizeof a[0]), (int)(sizeof *p / sizeof (*p)[0]), n);
  return 0;
}
int h(int a) { return twice(a); }
