// EXCEPTIONS
// Objects with destructors declared in the condition of a for statement:
// made and destroyed in each iteration, before the increment runs; a
// continue destroys it and then runs the increment, break, return, goto
// and an exception (from the body, the increment or the condition itself)
// destroy it once; the for-init objects live around the whole loop.
#include <stdio.h>

struct Res {
  int id;
  Res(int i) : id(i) { printf("  make %d\n", id); }
  Res(const Res& o) : id(o.id + 100) { printf("  copy %d\n", id); }
  ~Res() { printf("  drop %d\n", id); }
  explicit operator bool() const { return id < 4; }
};

struct Gate {
  int n;
  Gate(int v) : n(v) {}
  ~Gate() { printf("  gate %d closed\n", n); }
};

Res build(int i) {
  if (i == 9) throw i;
  return Res(i);
}

int throw_at_step = -1;

int step(int i) {
  printf("  step %d\n", i);
  if (i == throw_at_step) throw -i;
  return i + 1;
}

int loop(int start) {
  int sum = 0;
  for (Gate g(start); Res r = build(g.n); g.n = step(g.n)) {
    if (r.id == 1) continue;
    sum += r.id;
    if (r.id == 2 && start == 2) break;
    printf("  body %d\n", r.id);
  }
  return sum;
}

int find(int start) {
  for (int i = start; Res r = build(i); ++i) {
    if (r.id == 2) return r.id * 10;
    if (r.id == 3) goto out;
    printf("  look %d\n", r.id);
  }
  return -1;
out:
  return -3;
}

// The body and increment hold temporaries too.
int temps(int start) {
  int sum = 0;
  for (int i = start; Res r = build(i); i = Res(i + 1).id) sum += Res(r.id * 2).id;
  return sum;
}

void throwing(int start, int at) {
  for (int i = start; Res r = build(i); i = step(i))
    if (r.id == at) throw r.id;
}

int main() {
  printf("loop 0 -> %d\n", loop(0));
  printf("loop 2 -> %d\n", loop(2));
  printf("find 0 -> %d\n", find(0));
  printf("find 3 -> %d\n", find(3));
  printf("find 5 -> %d\n", find(5));
  printf("temps 1 -> %d\n", temps(1));
  // From the body, the increment, the condition's initializer.
  const int cases[][3] = {{0, 2, -1}, {0, -1, 1}, {9, -1, -1}};
  for (int k = 0; k < 3; ++k) {
    throw_at_step = cases[k][2];
    try {
      throwing(cases[k][0], cases[k][1]);
      printf("no throw\n");
    } catch (int v) {
      printf("caught %d\n", v);
    }
  }
  return 0;
}
