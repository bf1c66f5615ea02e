/* Loads and stores of a global around calls, for the assembly checks of
   pure-calls.test. */
int g;
volatile int vg;
int peek(int k) __attribute__((pure));
int plain(int k);
int square(int k) __attribute__((const));
int set_through(int *p, int v) __attribute__((const));
int peek_at(const int *p) __attribute__((pure));

int around_pure(int k) { int a = g; int r = peek(k); return a + g + r; }
/* No attribute limits plain, so it may write g and the second read cannot reuse a. */
int around_plain(int k) { int a = g; int r = plain(k); return a + g + r; }
int around_const(int k) { int a = g; int r = square(k); return a + g + r; }
/* Handing over &g lets the call change g despite the const declaration, so g must be read again. */
int const_given_address(int k) { int a = g; int r = set_through(&g, k); return a + g + r; }
int pure_given_address(int k) { int a = g; int r = peek_at(&g); return a + g + r + k; }
int loop_pure(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += peek(i) + g;
  return s;
}
int store_in_loop(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    /* Each peek may read g, so this store cannot sink below the loop. */
    g = i;
    s += peek(i);
  }
  return s;
}
int store_then_call(int v) {
  g = v;
  /* The first store to g must precede this call, which may read it. */
  peek(v);
  g = v + 1;
  return 0;
}
int volatile_around(int k) { int a = vg; int r = peek(k); return a + vg + r; }
