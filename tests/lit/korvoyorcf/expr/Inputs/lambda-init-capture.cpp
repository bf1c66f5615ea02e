int f(int x) { return [y = x] { return y; }(); }
