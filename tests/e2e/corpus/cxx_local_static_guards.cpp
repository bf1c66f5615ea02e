// EXCEPTIONS
// Block-scope statics with dynamic initialization: built once on the first
// pass, also when the function recurses (the recursion below the
// declaration finds it built, the one above it reaches it first); an
// initializer that throws leaves the static unbuilt and the next pass tries
// again; statics of one function built in the order they are reached, and
// destroyed in reverse order of construction at exit.
#include <stdio.h>
struct Tracker {
  int id;
  Tracker(int i) : id(i) { printf("  build %d\n", id); }
  ~Tracker() { printf("  destroy %d\n", id); }
};
static int calls = 0;
static int depth_first(int n) {
  ++calls;
  if (n <= 0) return 1;
  // The initializer recurses into the early return only.
  static int base = depth_first(0) + 10;
  static Tracker t(base);
  if (n > 1) return depth_first(n - 1) + t.id;
  return base;
}
static int attempts = 0;
static int flaky() {
  ++attempts;
  if (attempts < 3) throw attempts;
  return attempts * 100;
}
static int retry() {
  static Tracker guard_user(flaky());
  return guard_user.id;
}
static int order(int which) {
  if (which == 1) {
    static Tracker one(1001);
    return one.id;
  }
  static Tracker two(1002);
  return two.id;
}
static int counter() {
  static int n = calls * 2;
  return ++n;
}
int main() {
  printf("recursive %d\n", depth_first(4));
  printf("again %d calls %d\n", depth_first(3), calls);
  for (int i = 0; i < 4; ++i) {
    try {
      printf("retry -> %d\n", retry());
    } catch (int e) {
      printf("retry threw %d\n", e);
    }
  }
  printf("order %d %d %d\n", order(2), order(1), order(2));
  int c1 = counter();
  int c2 = counter();
  printf("counter %d %d\n", c1, c2);
  return 0;
}
