// EXCEPTIONS
// An aggregate initializer whose element throws destroys the elements and
// members already built (newest first), and only those; the object itself
// is destroyed as a whole once complete, including by a later exception.
#include <stdio.h>
struct T {
  int id;
  T(int i) : id(i) {
    if (i < 0) throw i;
    printf("make %d\n", id);
  }
  T();
  ~T() { printf("drop %d\n", id); }
};
// Default construction throws once the budget is spent.
static int default_budget = 100;
T::T() : id(90 + default_budget) {
  if (--default_budget < 0) throw -2;
  printf("default %d\n", id);
}
struct Pair {
  T a;
  T b;
};
struct Outer {
  Pair p;
  T c;
  int n;
};
struct WithDefault {
  T a;
  T b;
  T c;
};

void arrays(int bad) {
  T arr[3] = {T(1), T(bad), T(3)};
  printf("array built %d\n", arr[2].id);
}
void members(int bad) {
  Pair p = {T(10), T(bad)};
  printf("pair built %d\n", p.b.id);
}
void nested(int bad) {
  Outer o = {{T(20), T(21)}, T(bad), 5};
  printf("outer built %d\n", o.c.id + o.n);
}
void pairs(int bad) {
  Pair ps[2] = {{T(30), T(31)}, {T(32), T(bad)}};
  printf("pairs built %d\n", ps[1].b.id);
}
void left_out(int bad) {
  // The member left out is default-constructed after the others.
  WithDefault w = {T(40), T(bad)};
  printf("with default built %d\n", w.c.id);
}
struct Holder {
  Pair p;
  T last;
  Holder(int bad) : p{T(60), T(bad)}, last(61) { printf("holder built\n"); }
  Holder(int bad, int) : p{T(62), T(63)}, last(bad) { printf("holder built\n"); }
};
void member_init(int bad) {
  Holder h(bad);
  Holder k(bad, 0);
}
void rest(int bad) {
  // The elements left out are built by one call over the run; its third
  // throws when bad is negative.
  default_budget = bad < 0 ? 2 : 100;
  T arr[5] = {T(70)};
  printf("rest built %d\n", arr[4].id);
  default_budget = 100;
}
void after(int bad) {
  Pair p = {T(50), T(51)};
  T later(bad);
  printf("after %d\n", later.id + p.a.id);
}

int main() {
  void (*tests[])(int) = {arrays, members, nested, pairs, left_out, member_init, rest, after};
  const char* names[] = {"arrays", "members", "nested", "pairs", "left_out", "member_init", "rest", "after"};
  for (int i = 0; i < 8; ++i) {
    for (int bad = 2; bad >= -1; bad -= 3) {
      printf("-- %s %d\n", names[i], bad);
      try {
        tests[i](bad);
      } catch (int e) {
        printf("caught %d\n", e);
      }
    }
  }
  return 0;
}
