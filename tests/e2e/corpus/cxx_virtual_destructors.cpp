// virtual destructors: delete through a base pointer runs the whole chain
// and frees with the operator delete of the object's own class; implicit
// virtual destructors; destructors of local and static objects
#include <stdio.h>
#include <stdlib.h>
struct Base {
  int tag;
  Base(int t) : tag(t) { printf("Base(%d)\n", t); }
  virtual ~Base() { printf("~Base(%d)\n", tag); }
  virtual int kind() const { return 0; }
};
struct Member {
  int m;
  Member(int x) : m(x) {}
  ~Member() { printf("~Member(%d)\n", m); }
};
struct Derived : Base {
  Member mem;
  Derived(int t) : Base(t), mem(t * 10) { printf("Derived(%d)\n", t); }
  ~Derived() { printf("~Derived(%d)\n", tag); }
  int kind() const { return 1; }
};
// No destructor written: the implicit one is virtual and destroys mem.
struct Implicit : Base {
  Member mem;
  Implicit(int t) : Base(t), mem(t + 1) {}
  int kind() const { return 2; }
};
int allocated, freed;
struct Own : Base {
  Own(int t) : Base(t) {}
  ~Own() { printf("~Own(%d)\n", tag); }
  static void *operator new(size_t n) { ++allocated; return malloc(n); }
  static void operator delete(void *p) { ++freed; printf("Own::operator delete\n"); free(p); }
};
struct Sized : Derived {
  Sized(int t) : Derived(t) {}
  static void operator delete(void *p, size_t n) { printf("Sized::operator delete %d\n", (int)n == (int)sizeof(Sized)); free(p); }
};
Derived global_object(100);
int main() {
  Base *objects[5];
  objects[0] = new Base(1);
  objects[1] = new Derived(2);
  objects[2] = new Implicit(3);
  objects[3] = new Own(4);
  objects[4] = new Sized(5);
  for (int i = 0; i < 5; ++i) printf("kind %d\n", objects[i]->kind());
  for (int i = 0; i < 5; ++i) delete objects[i];
  Base *none = 0;
  delete none;
  printf("allocated %d freed %d\n", allocated, freed);
  {
    Derived local(7);
    Base &b = local;
    printf("local kind %d\n", b.kind());
  }
  printf("end\n");
  return 0;
}
