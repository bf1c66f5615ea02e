// Calls of the global operator functions by their qualified names
// ("::operator new(n)", as the library's allocators make them): they pass
// by a class's own allocation functions, and a template's call is made
// for its instance's size.
#include <stdio.h>
#include <string.h>
struct Counted {
  int v[3];
  static int made;
  static void* operator new(decltype(sizeof 0) n) { ++made; return ::operator new(n); }
  static void operator delete(void* p) { ::operator delete(p); }
};
int Counted::made = 0;
template <class T> T* raw(decltype(sizeof 0) n) { return static_cast<T*>(::operator new(n * sizeof(T))); }
int main() {
  Counted* a = new Counted;
  Counted* b = raw<Counted>(2);
  memset(b, 0, 2 * sizeof(Counted));
  b[1].v[2] = 7;
  printf("%d %d\n", Counted::made, b[1].v[2]);
  ::operator delete(b);
  delete a;
  void* p = ::operator new(16);
  memset(p, 1, 16);
  printf("%d\n", static_cast<unsigned char*>(p)[15]);
  ::operator delete(p);
  return 0;
}
