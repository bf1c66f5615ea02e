// BUG: va: a call through a function pointer stops with "illegal use of non pointer-sized var in load"
// Calls through pointers to functions, passed and stored.
static int inc(int a) { return a + 1; }
static int dbl(int a) { return a * 2; }

int apply(int (*f)(int), int v) { return f(v); }

int main(void) {
  int (*table[2])(int) = {inc, dbl};
  int r = apply(table[0], 20);
  r = table[1](r);
  return r;
}
