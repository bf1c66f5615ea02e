// Locals in nested blocks, a loop with a block-local, an inlined routine
// with its own locals, and a call that a kept-alive value must survive.
int g;
extern int h(int);

static int sq(int v) {
  int r = v * v;
  return r + 1;
}

int f(int a, int b) {
  int x = a * 3;
  int y = x + b;
  {
    int z = y * 2;
    g = z;
  }
  return x + y;
}

int loop(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    int q = sq(i);
    if (q > 10) {
      int t = h(q);
      s += t;
    }
    s += q;
  }
  return s;
}

int calls(int a) {
  int x = h(a);
  {
    int y = h(x + 1);
    g = y;
  }
  int z = h(x);
  return z;
}
