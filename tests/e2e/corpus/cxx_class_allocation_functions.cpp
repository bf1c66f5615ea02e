// Class-specific allocation functions: new and delete of a class that
// declares its own use them (a derived class inherits them), arrays of it
// use the global ones, and a sized operator delete gets the object's size.
#include <stdio.h>
#include <stdlib.h>
static int live_blocks;
struct Pool {
  int v;
  Pool(int x) : v(x) { printf("Pool(%d)\n", v); }
  ~Pool() { printf("~Pool(%d)\n", v); }
  static void *operator new(size_t n) {
    ++live_blocks;
    printf("Pool::new %d\n", (int)n);
    return malloc(n);
  }
  static void operator delete(void *p) {
    --live_blocks;
    printf("Pool::delete\n");
    free(p);
  }
};
struct Bigger : Pool {
  int more[3];
  Bigger(int x) : Pool(x) { more[0] = x; }
};
struct Sized {
  double d;
  void *operator new(size_t n) {
    printf("Sized::new %d\n", (int)n);
    return malloc(n);
  }
  void operator delete(void *p, size_t n) {
    printf("Sized::delete %d\n", (int)n);
    free(p);
  }
};
int main() {
  Pool *p = new Pool(1);
  printf("live %d\n", live_blocks);
  delete p;
  Bigger *b = new Bigger(2);
  printf("live %d %d\n", live_blocks, b->more[0]);
  delete b;
  Sized *s = new Sized;
  s->d = 1.5;
  delete s;
  Sized *several = new Sized[2];
  several[1].d = 2.5;
  delete[] several;
  Pool *none = 0;
  delete none;
  printf("live %d\n", live_blocks);
  return 0;
}
