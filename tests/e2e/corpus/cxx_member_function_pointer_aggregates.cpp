// Aggregates holding pointers to member functions: every element and
// member after one is initialized too (arrays of them, a class with one
// followed by other members, nested), local and static, virtual and not.
#include <stdio.h>
struct A {
  int a = 1;
  virtual ~A() {}
  virtual int f(int x) { return a + x; }
  virtual int g(int x) { return a * x; }
  int plain(int x) { return x - a; }
};
struct B : A {
  int f(int x) { return 100 + x; }
};
typedef int (A::*AFn)(int);
struct Entry {
  AFn fn;
  int arg;
  const char *name;
};
static Entry file_entries[3] = {{&A::f, 3, "f"}, {&A::plain, 9, "plain"}, {&A::g, 5, "g"}};
static AFn file_table[3] = {&A::g, &A::f, &A::plain};
static void run(A &obj, const Entry *e, int n) {
  for (int i = 0; i < n; ++i) printf("  %s(%d) = %d\n", e[i].name, e[i].arg, (obj.*e[i].fn)(e[i].arg));
}
int main() {
  A a;
  B b;
  AFn table[3] = {&A::f, &A::plain, &A::g};
  Entry entries[3] = {{&A::plain, 7, "plain"}, {&A::f, 2, "f"}, {&A::g, 4, "g"}};
  struct {
    AFn pair[2];
    int tail;
  } nested = {{&A::g, &A::f}, 42};
  A *objs[2] = {&a, &b};
  for (int o = 0; o < 2; ++o) {
    A &obj = *objs[o];
    printf("object %d\n", o);
    for (int i = 0; i < 3; ++i) printf("  table %d: %d file %d\n", i, (obj.*table[i])(6), (obj.*file_table[i])(6));
    run(obj, entries, 3);
    run(obj, file_entries, 3);
    printf("  nested %d %d tail %d\n", (obj.*nested.pair[0])(3), (obj.*nested.pair[1])(3), nested.tail);
  }
  return 0;
}
