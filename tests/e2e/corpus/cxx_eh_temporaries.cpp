// EXCEPTIONS
// An exception thrown inside a full expression destroys the temporaries
// already constructed in it (newest first) and none of the others; those
// made on one branch of ?: or && only when that branch ran. A temporary
// bound to a reference lives on until its block is left, by the exception
// too. new whose constructor throws gives the memory back.
#include <stdio.h>
#include <stdlib.h>
struct T {
  int id;
  T(int i) : id(i) {
    if (i < 0) throw i;
    printf("make %d\n", id);
  }
  T(const T& o) : id(o.id + 1000) { printf("copy %d\n", id); }
  ~T() { printf("drop %d\n", id); }
  int get() const { return id; }
};
int fail(int v) {
  if (v) throw v;
  return 0;
}
int use(const T& a, int b, const T& c) { return a.get() + b + c.get(); }
int both(const T& a, const T& b) { return a.get() + b.get(); }

static int news, deletes;
struct N : T {
  N(int i) : T(i) {}
  static void* operator new(size_t n) {
    ++news;
    return malloc(n);
  }
  static void operator delete(void* p) {
    ++deletes;
    free(p);
  }
};

int main() {
  // The throw comes after the first temporary, before the second.
  try {
    printf("%d\n", use(T(1), fail(7), T(2)));
  } catch (int v) {
    printf("caught %d\n", v);
  }
  // A constructor throws: the finished temporary goes, the failed one not.
  try {
    printf("%d\n", both(T(3), T(-4)));
  } catch (int v) {
    printf("caught %d\n", v);
  }
  // Temporaries on branches of ?: and &&.
  for (int k = 0; k < 2; ++k) {
    try {
      int r = ((k ? T(10).get() : T(20).get()), (k && T(30).get()), fail(k + 1));
      printf("r %d\n", r);
    } catch (int v) {
      printf("caught %d\n", v);
    }
  }
  // A temporary bound to a reference, then a throw in the same block.
  try {
    const T& kept = T(40);
    printf("kept %d\n", kept.get());
    fail(8);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  // A throw in the full expression that binds the reference.
  try {
    const T& kept = T(use(T(50), 0, T(-51)));
    printf("never %d\n", kept.get());
  } catch (int) {
  }
  // new whose constructor throws frees what it got; a good one is kept.
  try {
    N* p = new N(60);
    printf("new %d\n", p->get());
    delete p;
    N* q = new N(-61);
    printf("never %d\n", q->get());
  } catch (int v) {
    printf("caught %d, news %d deletes %d\n", v, news, deletes);
  }
  // The statement after a full expression with temporaries is covered only
  // by the objects of its block.
  try {
    T a(70);
    printf("%d\n", T(71).get());
    fail(9);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  return 0;
}
