// EXCEPTIONS
// Classes whose usual operator delete / delete[] takes the size: the size
// passed (with the array cookie, which such a class needs also when its
// elements have no destructor), the one-parameter form preferred, the
// dynamic type's size through a virtual destructor, and the storage freed
// when an element's constructor throws (also without a destructor).
#include <stdio.h>
#include <stdlib.h>
typedef __SIZE_TYPE__ size_t;

struct Item {
  int id;
  ~Item() { printf("~Item %d\n", id); }
  static void *operator new[](size_t n) { printf("new[] %u\n", (unsigned)n); return malloc(n); }
  static void operator delete[](void *p, size_t n) { printf("delete[] %u\n", (unsigned)n); free(p); }
};

// Trivially destructible, sized delete[]: still a cookie.
struct Plain {
  short v;
  static void *operator new[](size_t n) { printf("Plain new[] %u\n", (unsigned)n); return malloc(n); }
  static void operator delete[](void *p, size_t n) { printf("Plain delete[] %u\n", (unsigned)n); free(p); }
};

// Both forms: the one-parameter one is used.
struct Both {
  int v;
  ~Both() {}
  static void operator delete[](void *p) { printf("Both delete[] 1\n"); free(p); }
  static void operator delete[](void *p, size_t n) { printf("Both delete[] 2 %u\n", (unsigned)n); free(p); }
  static void operator delete(void *p) { printf("Both delete 1\n"); free(p); }
  static void operator delete(void *p, size_t n) { printf("Both delete 2 %u\n", (unsigned)n); free(p); }
};

int built;
struct Thrower {
  int v;
  Thrower() { if (++built == 3) throw 7; v = built; }
  ~Thrower() { printf("~Thrower %d\n", v); }
  static void operator delete[](void *p, size_t n) { printf("Thrower delete[] %u\n", (unsigned)n); free(p); }
};

struct One {
  double d; int k;
  static void operator delete(void *p, size_t n) { printf("One delete %u\n", (unsigned)n); free(p); }
};

struct Base {
  int b;
  virtual ~Base() { printf("~Base\n"); }
  static void operator delete(void *p, size_t n) { printf("Base delete %u\n", (unsigned)n); free(p); }
};
struct Derived : Base {
  int more[5];
  ~Derived() { printf("~Derived\n"); }
};

struct Wide {
  long long w;
  ~Wide() {}
  static void operator delete[](void *p, size_t n) { printf("Wide delete[] %u\n", (unsigned)n); free(p); }
};

struct Leaky {
  int v;
  Leaky() { if (++built == 3) throw 5; v = built; }
  static void *operator new[](size_t n) { printf("Leaky new[] %u\n", (unsigned)n); return malloc(n); }
  static void operator delete[](void *p) { printf("Leaky delete[]\n"); free(p); }
};
struct SizedLeaky {
  int v;
  SizedLeaky() { if (++built == 3) throw 6; v = built; }
  static void operator delete[](void *p, size_t n) { printf("SizedLeaky delete[] %u\n", (unsigned)n); free(p); }
};
int main() {
  Item *p = new Item[4];
  for (int i = 0; i < 4; ++i) p[i].id = i;
  delete[] p;
  int n = 3;
  Plain *q = new Plain[n];
  delete[] q;
  Both *b = new Both[2];
  delete[] b;
  delete new Both;
  try {
    Thrower *t = new Thrower[5];
    delete[] t;
  } catch (int e) { printf("caught %d\n", e); }
  delete new One;
  Base *d = new Derived;
  delete d;
  delete new Base;
  Wide *w = new Wide[n];
  delete[] w;
  Item *r = new Item[2]();
  delete[] r;
  Item *s = new Item[n]{{10}, {11}};
  delete[] s;
  built = 0;
  try { Leaky *p = new Leaky[4]; delete[] p; } catch (int e) { printf("caught %d\n", e); }
  built = 0;
  n = 4;
  try { Leaky *p = new Leaky[n](); delete[] p; } catch (int e) { printf("caught %d\n", e); }
  built = 0;
  try { SizedLeaky *p = new SizedLeaky[n]; delete[] p; } catch (int e) { printf("caught %d\n", e); }
  built = 5;
  SizedLeaky *sl = new SizedLeaky[2];
  delete[] sl;
  return 0;
}
