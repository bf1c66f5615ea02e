// Two lvalues of one array or function type make an lvalue of that type
// ("c ? a : b" of two char[3] is a char[3]): the arrays decayed to pointers,
// so sizeof gave the pointer's 4, a reference to the array was refused (463)
// and "(c ? a : b)[1] = x" went through a pointer temporary. The values are
// g++'s. (Lvalues of int and const int, or two xvalues, give a prvalue here,
// where g++ makes a const int lvalue and an xvalue.)
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
char m3[3] = "ab", n3[3] = "cd";
const char s3[3] = "xy";
int one() { return 1; }
int two() { return 2; }
struct S { int a[2]; };
int main(int argc, char **) {
  bool c = argc > 0, f = !c;
  char (&r)[3] = c ? m3 : n3;
  r[0] = 'z';
  (f ? m3 : n3)[1] = 'w';
  const char (&cr)[3] = f ? s3 : "pq";
  int (&fr)() = f ? one : two;
  int (*fp)() = c ? one : two;
  S s = {{1, 2}}, t = {{3, 4}};
  int *ip = c ? s.a : t.a;
  printf("%d %d %d %s %s %s %s\n", (int)sizeof(c ? m3 : n3), (int)sizeof(c ? s3 : "ab"),
         (int)sizeof(f ? s.a : t.a), m3, n3, r, cr);
  printf("%d %d %d %d\n", fr(), fp(), (c ? one : two)(), ip[1]);
  return 0;
}
