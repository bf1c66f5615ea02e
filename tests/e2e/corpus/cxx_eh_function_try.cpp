// EXCEPTIONS
// Function try blocks. A constructor's handler sees what its initializers
// or body threw after the members and bases already constructed are
// destroyed, and rethrows when it ends; one that throws something else
// replaces the exception. An ordinary function's handler returns a value,
// and a handler of a void function falls off its end. A destructor's
// handler rethrows too.
#include <stdio.h>
static int fail_at = -1;
struct Part {
  int id;
  Part(int i) : id(i) {
    if (i == fail_at) throw i;
    printf("  part %d\n", id);
  }
  ~Part() { printf("  ~part %d\n", id); }
};
struct Base {
  Part b;
  Base() : b(1) {}
};
struct Whole : Base {
  Part x, y;
  Whole(int k) try : x(2), y(3) {
    if (k == fail_at) throw k * 10;
    printf("  whole %d\n", k);
  } catch (int v) {
    printf("  handler of Whole(%d): %d\n", k, v);
    if (v == 3) throw -3;
  }
  ~Whole() { printf("  ~whole\n"); }
};
int parse(int v) try {
  if (v < 0) throw v;
  return v * 2;
} catch (int e) {
  printf("  parse caught %d\n", e);
  return -1;
}
void report(int v) try {
  Part p(100 + v);
  if (v) throw "bad";
  printf("  report ok\n");
} catch (const char* s) {
  printf("  report caught %s\n", s);
}
struct Loud {
  ~Loud() noexcept(false) try {
    throw 77;
  } catch (int v) {
    printf("  destructor handler %d\n", v);
  }
};
int main() {
  for (fail_at = 0; fail_at <= 4; ++fail_at) {
    printf("fail at %d\n", fail_at);
    try {
      Whole w(4);
    } catch (int v) {
      printf("  caught %d\n", v);
    }
  }
  printf("%d %d\n", parse(4), parse(-4));
  report(0);
  report(1);
  try {
    Loud l;
  } catch (int v) {
    printf("caught %d from a destructor\n", v);
  }
  return 0;
}
