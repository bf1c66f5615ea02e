// EXCEPTIONS
// Placement arguments of class type when the constructor throws: the
// placement operator delete gets the same arguments as the allocation
// function. A class object passed by value that the ABI passes by address
// (a copy constructor or a destructor) is one temporary given to both
// calls (the allocation function's changes to it are what the delete
// sees), destroyed once at the end of the full expression; a temporary
// bound to a reference parameter is destroyed after the delete runs.
#include <stdio.h>
#include <string.h>
struct Tag {
  int v;
  char name[8];
  Tag(int x) : v(x) { strcpy(name, "tag"); printf("Tag(%d)\n", v); }
  Tag(const Tag& o) : v(o.v + 1000) { strcpy(name, o.name); printf("Tag copy %d\n", v); }
  ~Tag() { printf("~Tag %d %s\n", v, name); }
};
// Copied bitwise, but with a destructor: passed by address too.
struct Mark {
  int m;
  ~Mark() { printf("~Mark %d\n", m); }
};
static double arena[16];
void* operator new(__SIZE_TYPE__ n, Tag t) {
  printf("new %u %d %s\n", (unsigned)n, t.v, t.name);
  t.v += 100;
  strcpy(t.name, "seen");
  return arena;
}
void operator delete(void* p, Tag t) { printf("delete %d %d %s\n", p == arena, t.v, t.name); }
void* operator new(__SIZE_TYPE__, const Tag& t, Mark m, int k) {
  printf("new ref %d mark %d k %d\n", t.v, m.m, k);
  m.m = -m.m;
  return arena;
}
void operator delete(void* p, const Tag& t, Mark m, int k) {
  printf("delete ref %d %d mark %d k %d\n", p == arena, t.v, m.m, k);
}
void* operator new[](__SIZE_TYPE__ n, Tag t) {
  printf("new[] %u %d\n", (unsigned)n, t.v);
  t.v = 77;
  return arena;
}
void operator delete[](void* p, Tag t) { printf("delete[] %d %d\n", p == arena, t.v); }
struct U {
  int k;
  U(int x) : k(x) {
    printf("U(%d)\n", x);
    if (x < 0) throw x;
  }
  ~U() { printf("~U %d\n", k); }
};
struct V {
  int w;
  V(int x) : w(x) {
    if (x < 0) throw x;
  }
  static void* operator new(__SIZE_TYPE__, Tag t, int k) {
    printf("V new %d %d\n", t.v, k);
    t.v = -t.v;
    return arena;
  }
  static void operator delete(void*, Tag t, int k) { printf("V delete %d %d\n", t.v, k); }
};
int built;
struct W {
  int e;
  W() : e(++built) {
    printf("W %d\n", e);
    if (e == 2) throw e;
  }
  ~W() { printf("~W %d\n", e); }
};
Tag make(int x) { return Tag(x); }
int main() {
  try {
    U* u = new (Tag(9)) U(-2);
    printf("not reached %d\n", u->k);
  } catch (int x) {
    printf("caught %d\n", x);
  }
  U* w = new (Tag(4)) U(3);
  printf("built %d\n", w->k);
  w->~U();
  // An lvalue: copied once, the copy given to both calls.
  Tag named(5);
  try {
    new (named) U(-3);
  } catch (int x) {
    printf("caught %d named %d %s\n", x, named.v, named.name);
  }
  // A call's value, made in the temporary both calls get.
  try {
    new (make(6)) U(-4);
  } catch (int x) {
    printf("caught %d\n", x);
  }
  // A reference parameter, a bitwise-copied class with a destructor and a
  // scalar: the temporary the reference binds outlives the delete.
  try {
    new (Tag(7), Mark{8}, 9) U(-5);
  } catch (int x) {
    printf("caught %d\n", x);
  }
  // The class's own placement functions.
  try {
    new (Tag(10), 11) V(-6);
  } catch (int x) {
    printf("caught %d\n", x);
  }
  V* v = new (Tag(12), 13) V(14);
  printf("V built %d\n", v->w);
  // An array whose second element throws: the first is destroyed, the
  // placement delete[] gets the temporary the new[] changed.
  try {
    new (Tag(15)) W[3];
  } catch (int x) {
    printf("caught %d built %d\n", x, built);
  }
  return 0;
}
