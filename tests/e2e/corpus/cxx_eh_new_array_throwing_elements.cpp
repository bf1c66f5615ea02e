// EXCEPTIONS
// new[] of objects whose constructor throws midway: the elements already
// built are destroyed in reverse order and the class's operator delete[]
// gets the block back; the same for an array member of a
// class allocated by new, and placement new[] into a
// buffer (nothing freed). A delete[] of a finished array destroys every
// element in reverse.
#include <stdio.h>
#include <stddef.h>
#include <stdlib.h>
void *operator new[](size_t, void *p) { return p; }
static int fail_at = -1;
static int made = 0;
static int live = 0;
struct Item {
  int id;
  Item() : id(made) {
    if (made == fail_at) {
      printf("  item %d throws\n", made);
      ++made;
      throw made * 7;
    }
    ++made;
    ++live;
  }
  ~Item() {
    --live;
    printf("  ~item %d\n", id);
  }
  static void *operator new[](size_t n) {
    printf("  new[] of %d bytes\n", (int)n);
    return malloc(n);
  }
  static void operator delete[](void *p) {
    printf("  delete[]\n");
    free(p);
  }
};
struct Holder {
  int tag;
  Item items[3];
  Holder() : tag(5) { printf("  holder built\n"); }
  ~Holder() { printf("  ~holder\n"); }
};
static void try_new(int n, int fail) {
  made = 0;
  fail_at = fail;
  printf("new Item[%d], fail at %d\n", n, fail);
  try {
    Item *p = new Item[n];
    printf("  built, live %d\n", live);
    delete[] p;
  } catch (int v) {
    printf("  caught %d, live %d\n", v, live);
  }
}
int main() {
  try_new(4, -1);
  try_new(4, 0);
  try_new(4, 2);
  try_new(5, 4);
  made = 0;
  fail_at = 2;
  printf("new Holder\n");
  try {
    Holder *h = new Holder;
    delete h;
  } catch (int v) {
    printf("  caught %d, live %d\n", v, live);
  }
  made = 0;
  fail_at = 3;
  printf("placement new[]\n");
  static double buffer[16];
  try {
    Item *q = ::new (buffer) Item[4];
    printf("  placed at start %d\n", (void *)q == (void *)buffer);
  } catch (int v) {
    printf("  caught %d, live %d\n", v, live);
  }
  made = 0;
  fail_at = -1;
  Item *q = ::new (buffer) Item[3];
  printf("  placed %d %d %d\n", q[0].id, q[1].id, q[2].id);
  for (int i = 2; i >= 0; --i) q[i].~Item();
  printf("live %d\n", live);
  return 0;
}
