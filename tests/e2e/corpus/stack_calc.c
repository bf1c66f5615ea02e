/*
 * Evaluates reverse-Polish strings of unsigned integers and one-character operators. eval resets
 * sp, pushes each number, and replaces two operands with their result at each operator. The value
 * left on top is the answer.
 */
#include <ctype.h>
#include <stdio.h>
/* A reverse-Polish calculator over a fixed program text. */
static long stack[64];
static int sp;
static void push(long v) { stack[sp++] = v; }
static long pop(void) { return stack[--sp]; }
static long eval(const char *s) {
  sp = 0;
  while (*s) {
    if (isdigit(*s)) {
      long v = 0;
      while (isdigit(*s)) v = v * 10 + (*s++ - '0');
      push(v);
      /* The digit loop has already moved s past the number, so the s++ below must be skipped. */
      continue;
    }
    if (*s != ' ') {
      /* The right operand was pushed last and comes off first: "100 7 /" gives a = 100, b = 7. */
      long b = pop(), a = pop();
      switch (*s) {
        case '+': push(a + b); break;
        case '-': push(a - b); break;
        case '*': push(a * b); break;
        case '/': push(b ? a / b : 0); break;
        case '%': push(b ? a % b : 0); break;
      }
    }
    s++;
  }
  return pop();
}
int main(void) {
  const char *progs[] = {"1 2 +", "3 4 * 5 -", "100 7 / 100 7 % +", "2 3 4 * + 5 6 - *", "99999 99999 * 1000 /"};
  int i;
  for (i = 0; i < 5; ++i) printf("%s = %ld\n", progs[i], eval(progs[i]));
  return 0;
}
