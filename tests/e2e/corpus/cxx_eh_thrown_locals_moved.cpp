// EXCEPTIONS
// "throw name;" moves from a local the throw leaves behind (declared inside
// the innermost try block around the throw, or with none; a handler's
// parameter too) and copies a function parameter, a local declared outside
// that try block, a static, a reference and a const object, as g++ does.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) {}
  T(const T &o) : v(o.v + 100) { printf("  copy\n"); }
  T(T &&o) : v(o.v + 200) { printf("  move\n"); }
};
static void param(T p) { throw p; }
static void outside() {
  T local(1);
  try { throw local; } catch (T &t) { printf(" inner %d\n", t.v); }
  try { { T inner(2); throw inner; } } catch (T &t) { printf(" inner2 %d\n", t.v); }
  try { T in_try(3); throw in_try; } catch (T &t) { printf(" in try %d\n", t.v); }
}
int main() {
  try { param(T(5)); } catch (T &t) { printf(" param %d\n", t.v); }
  outside();
  try { try { throw T(6); } catch (T t) { throw t; } } catch (T &t) { printf(" catch param %d\n", t.v); }
  try { static T s(7); throw s; } catch (T &t) { printf(" static %d\n", t.v); }
  try { T l(8); T &r = l; throw r; } catch (T &t) { printf(" ref %d\n", t.v); }
  try { const T c(9); throw c; } catch (T &t) { printf(" const %d\n", t.v); }
  return 0;
}
