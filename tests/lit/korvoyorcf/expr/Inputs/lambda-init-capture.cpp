// Builds closures with init-captures and calls none.
int g();
int f(int x) {
  auto a = [&r = g()] { return r; };
  auto b = [y = x, y = 2] { return y; };
  auto c = [z = x] { z = 1; };
  // Assigning the copy v needs mutable; w aliases x.
  auto d = [&w = x, v = x]() mutable { w = 1; v = 2; };
  return 0;
}
