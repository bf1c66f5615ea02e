// A copy constructor runs for direct and copy initialization from an
// object of the class; the copies are destroyed with their blocks.
#include <stdio.h>
struct C {
  int v;
  int copies;
  C(int x) : v(x), copies(0) { printf("C(%d)\n", v); }
  C(const C &o) : v(o.v + 1), copies(o.copies + 1) { printf("copy %d -> %d\n", o.v, v); }
  ~C() { printf("~C(%d,%d)\n", v, copies); }
};
int main() {
  C a(1);
  C b(a);
  C c = b;
  {
    C d(c);
    printf("d %d %d\n", d.v, d.copies);
  }
  printf("%d %d %d\n", a.v, b.v, c.v);
  return 0;
}
