// Placement operator new and new[] templates: a new expression calls the
// instance its arguments deduce (whose definition this unit makes; it was
// left undefined), and a class befriends the templates to let them use
// its private pool.
#include <stdio.h>
typedef decltype(sizeof 0) size_t;
class Arena {
  char pool[64];
  size_t used = 0;
  template <class T> friend void* operator new(size_t n, Arena& a, T tag);
  template <class T> friend void* operator new[](size_t n, Arena& a, T tag);
 public:
  size_t in_use() const { return used; }
};
template <class T> void* operator new(size_t n, Arena& a, T) { void* p = a.pool + a.used; a.used += n; return p; }
template <class T> void* operator new[](size_t n, Arena& a, T) { void* p = a.pool + a.used; a.used += n; return p; }
int main() {
  Arena a;
  int* x = new (a, 'c') int(5);
  short* y = new (a, 1) short[3];
  y[2] = 7;
  printf("%d %d %d\n", *x, y[2], (int)a.in_use());
  return 0;
}
