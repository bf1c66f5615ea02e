// EXCEPTIONS
// An element constructor that throws while an array is built: the
// elements already constructed are destroyed, newest first, and an array
// new gives its storage back (its class's operator delete[] is called);
// arrays built whole are destroyed as usual.
#include <stdio.h>
#include <stdlib.h>
static int made, fail_at = -1;
struct E {
  int id;
  E() : id(made++) {
    if (id == fail_at) throw id;
    printf("  make %d\n", id);
  }
  E(const E& o) : id(o.id + 100) {
    if (id == fail_at) throw id;
    printf("  copy %d\n", id);
  }
  ~E() { printf("  drop %d\n", id); }
  static void* operator new[](size_t n) {
    printf("  new[]\n");
    return malloc(n);
  }
  static void operator delete[](void* p) {
    printf("  delete[]\n");
    free(p);
  }
};
int main() {
  made = 0;
  fail_at = 2;
  try {
    E local[4];
    printf("not reached %d\n", local[0].id);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  made = 0;
  fail_at = 3;
  try {
    E* p = new E[5];
    printf("not reached %d\n", p[0].id);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  made = 0;
  fail_at = -1;
  E* q = new E[2];
  delete[] q;
  return 0;
}
