// EXCEPTIONS
// Objects with destructors declared in the conditions of if statements:
// destroyed once when the statement is left, at its end, by return, by
// break, by a goto out of it, and by an exception thrown in either branch.
#include <stdio.h>

struct Res {
  int id;
  Res(int i) : id(i) { printf("  make %d\n", id); }
  Res(const Res& o) : id(o.id + 100) { printf("  copy %d\n", id); }
  ~Res() { printf("  drop %d\n", id); }
  explicit operator bool() const { return id % 2 != 0; }
};

Res build(int i) { return Res(i); }

int pick(int i) {
  if (Res r = build(i)) {
    if (i == 3) return r.id * 10;
    printf("  odd %d\n", r.id);
  } else {
    printf("  even %d\n", r.id);
  }
  return 0;
}

void jumps(int i) {
  if (Res r = build(i)) {
    if (i > 4) goto out;
  again:
    printf("  inside %d\n", r.id);
    if (++i < 3) goto again;
  }
out:
  printf("  after\n");
}

// The branch is a labelled statement: the goto stays inside the if.
void repeat(int i) {
  if (Res r = build(i))
  again:
    if (++i < 4) {
      printf("  again %d\n", i);
      goto again;
    }
  printf("  repeated\n");
}

void throwing(int i) {
  if (Res r = build(i)) throw r.id;
  else throw -r.id;
}

int main() {
  for (int i = 1; i <= 4; ++i) printf("pick %d -> %d\n", i, pick(i));
  printf("jumps 1\n");
  jumps(1);
  printf("jumps 5\n");
  jumps(5);
  printf("repeat 1\n");
  repeat(1);
  for (int i = 1; i <= 2; ++i) {
    try {
      throwing(i);
    } catch (int v) {
      printf("caught %d\n", v);
    }
  }
  return 0;
}
