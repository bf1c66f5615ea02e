// EXCEPTIONS
// Objects with destructors declared in the conditions of if and while
// statements: destroyed once when the statement is left, at its end, by
// return, by a goto out of it, and by an exception thrown in either branch;
// a while loop's at the end of each iteration, on continue and on break.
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

int source = 0;

int drain(int limit) {
  int seen = 0;
  while (Res r = build(limit--)) {
    if (r.id == 7) continue;
    seen += r.id;
    if (r.id == 3) break;
    printf("  body %d\n", r.id);
  }
  return seen;
}

void throwing_loop() {
  while (Res r = build(source++))
    if (r.id > 4) throw r.id;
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
  printf("drain 9 -> %d\n", drain(9));
  printf("drain 2 -> %d\n", drain(2));
  source = 1;
  try {
    throwing_loop();
  } catch (int v) {
    printf("caught loop %d\n", v);
  }
  for (int i = 1; i <= 2; ++i) {
    try {
      throwing(i);
    } catch (int v) {
      printf("caught %d\n", v);
    }
  }
  return 0;
}
