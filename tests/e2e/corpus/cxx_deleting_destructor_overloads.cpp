// Deleting destructors of classes whose operator delete is overloaded:
// the usual deallocation function is the one with only the pointer, else
// the one with the size; placement forms beside them are not called.
#include <stdio.h>
#include <stdlib.h>

struct Pool {
  virtual ~Pool() { printf("~Pool\n"); }
  static void* operator new(size_t size) {
    printf("Pool new %u\n", (unsigned)size);
    return malloc(size);
  }
  static void* operator new(size_t, void* where) { return where; }
  static void operator delete(void* p) {
    printf("Pool delete\n");
    free(p);
  }
  static void operator delete(void*, void*) { printf("placement delete\n"); }
};
struct Derived : Pool {
  int x[3];
  ~Derived() { printf("~Derived\n"); }
};

// Only a sized form beside a placement one.
struct Sized {
  int v;
  Sized() : v(5) {}
  virtual ~Sized() { printf("~Sized %d\n", v); }
  static void operator delete(void* p, size_t size) {
    printf("Sized delete %u\n", (unsigned)size);
    ::operator delete(p);
  }
  static void operator delete(void*, void*) { printf("placement delete\n"); }
};
struct Bigger : Sized {
  double d;
  Bigger() : d(2.5) {}
  ~Bigger() { printf("~Bigger %d\n", (int)(d * 2)); }
};

int main() {
  Pool* p = new Derived;
  delete p;
  p = new Pool;
  delete p;
  Sized* s = new Bigger;
  delete s;
  s = new Sized;
  delete s;
  alignas(Pool) char buffer[sizeof(Pool)];
  Pool* q = new (buffer) Pool;
  q->~Pool();
  return 0;
}
