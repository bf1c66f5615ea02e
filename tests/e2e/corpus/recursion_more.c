/* Recursion: Ackermann, towers of Hanoi, mutual recursion, recursive
   descent over a string, and deep recursion with many live values. */
#include "kout.h"

int ack(int m, int n) {
  if (m == 0) return n + 1;
  if (n == 0) return ack(m - 1, 1);
  return ack(m - 1, ack(m, n - 1));
}

/* Returns the number of moves, 2^n - 1, so 1023 for ten discs. trace mixes in each move between
   the two recursive calls, so it depends on the order of moves as well as their count. */
long long hanoi(int n, int from, int to, int via, long long *trace) {
  if (n == 0) return 0;
  long long moves = hanoi(n - 1, from, via, to, trace);
  *trace = *trace * 3 + from * 2 + to;
  *trace %= 1000000007;
  return moves + 1 + hanoi(n - 1, via, to, from, trace);
}

int is_odd(unsigned n);
int is_even(unsigned n) { return n == 0 ? 1 : is_odd(n - 1); }
int is_odd(unsigned n) { return n == 0 ? 0 : is_even(n - 1); }

/* expr := term {('+'|'-') term}; term := factor {('*'|'/') factor}; factor := digit | '(' expr ')' */
const char *pos;
/* Declared early because factor and expr call each other. */
long expr(void);
/* Consumes its text by advancing pos, which the whole parser shares. Input must be well formed and
   without spaces: the closing bracket is skipped unchecked. */
long factor(void) {
  if (*pos == '(') {
    long v;
    pos++;
    v = expr();
    pos++;
    return v;
  }
  return *pos++ - '0';
}
/* The loop groups from the left, so 8/(3-1)*(2+2) is (8/2)*4 = 16. */
long term(void) {
  long v = factor();
  while (*pos == '*' || *pos == '/') {
    char op = *pos++;
    long r = factor();
    v = op == '*' ? v * r : v / r;
  }
  return v;
}
long expr(void) {
  long v = term();
  while (*pos == '+' || *pos == '-') {
    char op = *pos++;
    long r = term();
    v = op == '+' ? v + r : v - r;
  }
  return v;
}

/* The sum is formed after the inner call returns, so x and d must survive in each of the 2001
   frames. */
long long deep(int n, long long a, long long b, int c, double d) {
  long long x = a * 3 + b, y = b - c;
  if (n == 0) return x ^ y;
  return deep(n - 1, y, x % 1000003, c + 1, d * 0.5) + (long long)(d > 1.0) + x % 7;
}

int main(void) {
  long long trace = 0;
  const char *exprs[] = {"1+2*3", "(1+2)*3", "9-4-3", "8/(3-1)*(2+2)", "((((7))))"};
  int i;
  out_kv("ack", ack(2, 3) * 1000 + ack(3, 3));
  out_kv("hanoi", hanoi(10, 1, 3, 2, &trace));
  out_kv("trace", trace);
  out_kv("parity", is_even(100) * 10 + is_odd(77));
  for (i = 0; i < 5; ++i) {
    /* pos must be set anew before each parse. */
    pos = exprs[i];
    out_kv(exprs[i], expr());
  }
  out_kv("deep", deep(2000, 1, 2, 3, 1e300));
  return ack(2, 2);
}
