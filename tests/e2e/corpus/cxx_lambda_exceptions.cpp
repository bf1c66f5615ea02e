// EXCEPTIONS
// Exceptions thrown out of a lambda body unwind the caller (its locals
// destroyed) and are caught there; a lambda with its own try block.
#include <stdio.h>
struct D { int v; ~D() { printf("dtor %d\n", v); } };
int main() {
  int hits = 0;
  auto thrower = [&hits](int v) { ++hits; if (v > 1) throw v; return v; };
  try {
    D d = {1};
    thrower(1);
    thrower(5);
  } catch (int e) {
    printf("caught %d after %d\n", e, hits);
  }
  auto safe = [](int v) -> int { try { throw v + 1; } catch (int x) { return x * 2; } };
  printf("%d\n", safe(3));
  return 0;
}
