/* Parsing: a tokenizer and recursive-descent evaluator of arithmetic expressions. */
#include <stdio.h>
#include <stdlib.h>
/* Generates one long arithmetic expression and evaluates it repeatedly by recursive descent, one
   function per precedence level. All of them advance the shared cursor src, so it must be set to
   the start before each evaluation. */
static const char *src;
static int depth_max;
static long expr(int depth);
static void skip(void) { while (*src == ' ') src++; }
static long number(void) { long v = 0; while (*src >= '0' && *src <= '9') v = v * 10 + (*src++ - '0'); return v; }
static long primary(int depth) {
  skip();
  /* A missing closing parenthesis is accepted, and the value read so far is returned. */
  if (*src == '(') { src++; long v = expr(depth + 1); skip(); if (*src == ')') src++; return v; }
  if (*src == '-') { src++; return -primary(depth); }
  return number();
}
static long term(int depth) {
  long v = primary(depth);
  /* Looping makes operators of equal rank group to the left: 20 / 5 * 2 is 8. Dividing by zero, or
     taking a remainder by it, yields 0. */
  for (;;) {
    skip();
    if (*src == '*') { src++; v *= primary(depth); }
    else if (*src == '/') { src++; long d = primary(depth); v = d ? v / d : 0; }
    else if (*src == '%') { src++; long d = primary(depth); v = d ? v % d : 0; }
    else return v;
  }
}
static long expr(int depth) {
  if (depth > depth_max) depth_max = depth;
  long v = term(depth);
  for (;;) {
    skip();
    if (*src == '+') { src++; v += term(depth); }
    else if (*src == '-') { src++; v -= term(depth); }
    else return v;
  }
}
static char text[16384];
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned seed = 5;
  int n = 0, open = 0;
  /* The 64 spare bytes hold the last round's overshoot, the final operand, up to 20 closing
     parentheses and the terminator. */
  while (n < (int)sizeof text - 64) {
    seed = seed * 1103515245u + 12345u;
    unsigned k = (seed >> 16) % 10;
    if (k < 2 && open < 20) { text[n++] = '('; open++; }
    n += sprintf(text + n, "%u", (seed >> 8) % 1000 + 1);
    if (k > 7 && open) { text[n++] = ')'; open--; }
    text[n++] = ' ';
    text[n++] = "+-*/%+-"[(seed >> 4) % 7];
    text[n++] = ' ';
  }
  n += sprintf(text + n, "1");
  while (open--) text[n++] = ')';
  text[n] = 0;
  long t = 0;
  for (int r = 0; r < reps; r++) { src = text; t += expr(0) % 1000003; }
  printf("parse %ld %d\n", t, depth_max);
  return 0;
}
