/*
 * Counts calls to a class's own allocation functions to show that a plain new or delete uses them
 * while the "::" forms go round them. Each object must be released by the form that made it, since
 * the two pairs may not share a heap.
 */
#include <stdio.h>
#include <stdlib.h>
static int class_news, class_deletes;
struct Tracked {
  int v;
  Tracked() : v(1) {}
  explicit Tracked(int x) : v(x) {}
  ~Tracked() { v = 0; }
  static void* operator new(size_t n) { ++class_news; return malloc(n); }
  static void operator delete(void* p) { ++class_deletes; free(p); }
  static void* operator new[](size_t n) { ++class_news; return malloc(n); }
  static void operator delete[](void* p) { ++class_deletes; free(p); }
};
struct Plain { int a, b; };
int main() {
  Tracked* a = new Tracked(5);
  Tracked* b = ::new Tracked(6);
  printf("%d %d news=%d\n", a->v, b->v, class_news);
  delete a;
  ::delete b;
  printf("deletes=%d\n", class_deletes);
  Tracked* arr = ::new Tracked[3];
  // One allocation call serves the whole array, so class_news rises by one, to 2.
  Tracked* arr2 = new Tracked[2];
  printf("%d %d news=%d\n", arr[2].v, arr2[1].v, class_news);
  ::delete[] arr;
  delete[] arr2;
  printf("deletes=%d\n", class_deletes);
  int* i = ::new int(7);
  // The empty parentheses zero both members, so their sum is 0.
  Plain* p = ::new Plain();
  int* is = ::new int[4];
  is[3] = 2;
  printf("%d %d %d\n", *i, p->a + p->b, is[3]);
  ::delete i;
  ::delete p;
  ::delete[] is;
  return 0;
}
