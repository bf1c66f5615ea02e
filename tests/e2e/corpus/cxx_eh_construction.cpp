// EXCEPTIONS
// A constructor that throws destroys what it had constructed of its object
// (members and bases, newest first) and never runs the object's own
// destructor; objects of the same class constructed before are destroyed
// as usual. Covers a throw from a member's constructor, from a base's, from
// the body, a virtual base constructed by the complete object only, and a
// throw inside an initializer's full expression (its temporary goes, the
// members after it were never made).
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
  Part p;
  Base() : p(1) { printf("  base\n"); }
  ~Base() { printf("  ~base\n"); }
};
struct Whole : Base {
  Part a, b;
  Whole() : a(2), b(3) {
    if (fail_at == 4) throw 4;
    printf("  whole\n");
  }
  ~Whole() { printf("  ~whole\n"); }
};
struct V {
  Part v;
  V() : v(10) {}
  ~V() { printf("  ~v\n"); }
};
struct L : virtual V {
  Part l;
  L() : l(11) {}
  ~L() {}
};
struct R : virtual V {
  Part r;
  R() : r(12) {}
  ~R() {}
};
struct D : L, R {
  Part d;
  D() : d(13) {}
};
struct T {
  int v;
  T(int x) : v(x) { printf("  T %d\n", v); }
  ~T() { printf("  ~T %d\n", v); }
};
int check(const T& t) {
  if (t.v == fail_at) throw t.v;
  return t.v;
}
struct Members {
  Part a, b, c;
  Members() : a(check(T(20))), b(check(T(21))), c(22) {}
};
int main() {
  for (fail_at = 1; fail_at <= 5; ++fail_at) {
    printf("fail at %d\n", fail_at);
    try {
      Whole w;
      printf("  built\n");
    } catch (int v) {
      printf("  caught %d\n", v);
    }
  }
  for (fail_at = 10; fail_at <= 14; ++fail_at) {
    printf("fail at %d\n", fail_at);
    try {
      D d;
      printf("  built\n");
    } catch (int v) {
      printf("  caught %d\n", v);
    }
  }
  for (fail_at = 20; fail_at <= 23; ++fail_at) {
    printf("fail at %d\n", fail_at);
    try {
      Members m;
      printf("  built\n");
    } catch (int v) {
      printf("  caught %d\n", v);
    }
  }
  return 0;
}
