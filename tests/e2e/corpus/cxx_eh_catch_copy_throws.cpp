// EXCEPTIONS
// A handler's parameter is copied from the exception before the catch
// begins: a copy constructor that throws ends the program (terminate),
// after the copies that did not throw were caught as usual.
#include <stdio.h>
struct Fragile {
  int v;
  Fragile(int x) : v(x) {}
  Fragile(const Fragile& o) : v(o.v) {
    if (v < 0) throw 1;
    printf("copy %d\n", v);
  }
};
int main() {
  try {
    throw Fragile(2);
  } catch (Fragile f) {
    printf("caught %d\n", f.v);
  }
  fflush(stdout);
  try {
    try {
      throw Fragile(-1);
    } catch (Fragile f) {
      printf("not reached %d\n", f.v);
    }
  } catch (int) {
    printf("not reached either\n");
  }
  return 0;
}
