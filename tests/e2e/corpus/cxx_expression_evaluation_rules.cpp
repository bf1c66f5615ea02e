// Expression semantics: a conditional expression as an lvalue assigned
// to, the comma operator yielding its right operand (and an lvalue),
// sizeof and decltype not evaluating their operands, short-circuit
// evaluation with side effects, compound assignment on array elements
// through a function call evaluated once, integer promotions in mixed
// arithmetic, references to references through typedefs, pointer
// arithmetic on arrays of classes, and lambdas called immediately.
#include <stdio.h>
static int calls;
int& pick(int* a, int i) { ++calls; return a[i]; }
int side(int v) { ++calls; return v; }
struct P { int x, y; int sum() const { return x + y; } };
typedef int& IR;
int main() {
  int a = 1, b = 2;
  bool first = true;
  (first ? a : b) = 10;
  (!first ? a : b) += 5;
  printf("cond-lvalue %d %d\n", a, b);
  int c = (a++, b++, a + b);
  (a, b) = 100;
  printf("comma %d %d %d\n", c, a, b);
  calls = 0;
  size_t s = sizeof(side(1));
  decltype(side(2)) d = 3;
  printf("unevaluated calls %d size %u d %d\n", calls, (unsigned)s, d);
  calls = 0;
  bool r1 = side(0) && side(1);
  bool r2 = side(1) || side(2);
  bool r3 = side(1) && side(0) && side(3);
  printf("short-circuit %d %d %d calls %d\n", r1, r2, r3, calls);
  int arr[3] = {1, 2, 3};
  calls = 0;
  pick(arr, 1) += 40;
  pick(arr, 2) *= pick(arr, 0) + 1;
  printf("once %d %d %d calls %d\n", arr[0], arr[1], arr[2], calls);
  unsigned char uc = 250;
  signed char sc = -6;
  unsigned short us = 65535;
  int mix1 = uc + sc;
  unsigned mix2 = us * us;
  long long mix3 = (long long)uc << 40 | (unsigned)sc;
  printf("promotions %d %u %llx %d %d\n", mix1, mix2, mix3, (uc + 10) > 255, (unsigned char)(uc + 10));
  IR ra = a;
  IR& rra = ra;  // a reference to a reference collapses
  rra = 7;
  printf("refs %d\n", a);
  P ps[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  P* p = ps + 1;
  P* q = &ps[3];
  printf("ptrs %d %d %d %d\n", (int)(q - p), (p + 1)->sum(), (*(q - 3)).x, p[1].y);
  int total = [&](int k) { int t = 0; for (const P& e : ps) t += e.x * k; return t; }(2);
  printf("iife %d\n", total);
  int i = 0;
  int vals[4] = {0, 0, 0, 0};
  vals[i] = i + 1;
  i = 2;
  vals[i++] = 9;
  printf("seq %d %d %d %d i %d\n", vals[0], vals[1], vals[2], vals[3], i);
  return 0;
}
