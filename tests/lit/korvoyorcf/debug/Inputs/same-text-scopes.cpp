// Members with `this` kept alive, block scopes in a member, an inline
// member called from another.
extern int h(int);
struct S {
  int a, b;
  int get(int y) { int m = a * y; return m + b; }
  int f(int x);
};
int S::f(int x) {
  int t = h(x);
  int u = h(t + a);
  {
    int w = u * 2;
    b = w;
  }
  return get(t) + u;
}
