// Expression forms inside function bodies, each accepted without a message
// (as by the cross gcc -std=gnu99): compound assignments, increments,
// subscripts and members through pointers, the conditional operator and its
// GNU form, sizeof of a variable-length array, calls with variable
// arguments, va_arg, statement expressions, block-scope compound literals,
// __sync built-ins; and the statement expression's value type.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -I %S/../decl/Inputs/freestanding %s 2>&1 | count 0
#include <stdarg.h>
struct S { int a; int b[2]; };
int g(int x, ...);
int f(int n, int *p, struct S *s) {
  int x = n * 2 + *p;
  int vla[n];
  x += s->a; x <<= 1; x++; --x;
  p[1] = s->b[0] ? x : -x;
  x = g(x, 1.0, "s") + sizeof vla + (int)sizeof(int[n]);
  x = ({ int y = x; y + 1; });
  char c[sizeof(({ (char)1; })) == 1 ? 1 : -1];
  struct S t = (struct S){ .a = x };
  x = t.a, x = x ?: 3;
  unsigned u = (unsigned)x >> 3;
  x += __sync_fetch_and_add(&t.a, 1) + (int)sizeof c;
  return x + u + __builtin_abs(x) + (p == 0) + (&x != 0) + !p;
}
int h(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int s = va_arg(ap, int);
  double d = va_arg(ap, double);
  va_end(ap);
  return s + (int)d;
}
