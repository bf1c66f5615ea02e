/* Function pointers: tables, members of structs, returned from routines,
   compared, passed to the library's qsort, and a small dispatch loop. */
#include <stdlib.h>
#include "kout.h"

typedef long (*binop)(long, long);
long add(long a, long b) { return a + b; }
long sub(long a, long b) { return a - b; }
long mul(long a, long b) { return a * b; }
long mx(long a, long b) { return a > b ? a : b; }

struct op { char sym; binop fn; };
struct op ops[] = {{'+', add}, {'-', sub}, {'*', mul}, {'M', mx}};

/* Returns a null pointer for an unknown symbol. fold calls its function without a test, so it must
   be given a symbol that is in the table. */
binop find(char sym) {
  int i;
  for (i = 0; i < 4; ++i)
    if (ops[i].sym == sym) return ops[i].fn;
  return 0;
}

/* Works from left to right with init as the first operand, and returns init when n is 0. For '-'
   with init 2 the elements, which add up to 10, leave -8. */
long fold(binop f, const long *v, int n, long init) {
  int i;
  for (i = 0; i < n; ++i) init = f(init, v[i]);
  return init;
}

int by_value(const void *a, const void *b) {
  long x = *(const long *)a, y = *(const long *)b;
  return (x > y) - (x < y);
}
/* Swapping the arguments reverses the order and keeps equal values equal. */
int by_value_desc(const void *a, const void *b) { return by_value(b, a); }

int main(void) {
  long v[] = {5, -3, 12, 7, 0, -20, 9};
  const char *prog = "+-*M+";
  int i;
  for (i = 0; prog[i]; ++i) out_kv("fold", fold(find(prog[i]), v, 7, i + 1));
  out_kv("missing", find('?') == 0);
  out_kv("same", find('+') == add && find('-') != add);
  qsort(v, 7, sizeof v[0], by_value);
  for (i = 0; i < 7; ++i) out_kv("up", v[i]);
  qsort(v, 7, sizeof v[0], by_value_desc);
  for (i = 0; i < 7; ++i) out_kv("down", v[i]);
  {
    binop (*pick)(char) = find;
    out_kv("call", pick('*')(6, 7));
  }
  /* The exit status is 3 * 4 = 12. */
  return (int)ops[2].fn(3, 4);
}
