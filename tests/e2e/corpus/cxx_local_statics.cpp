// Local statics: initialized once, the first time control passes their
// declaration, in the order that happens; destroyed at exit newest first.
// Two statics of one name in one function are different objects.
#include <stdio.h>
struct R {
  int v;
  R(int x) : v(x) { printf("R(%d)\n", v); }
  ~R() { printf("~R(%d)\n", v); }
};
int next_value() {
  static int calls = 0;
  return ++calls;
}
R &get_a() {
  static R a(next_value() * 10);
  return a;
}
R &get_b() {
  static R b(next_value() * 100);
  return b;
}
int same_names(int which) {
  if (which) {
    static R x(1);
    return x.v++;
  }
  static R x(2);
  return x.v++;
}
int main() {
  printf("start\n");
  printf("%d\n", get_b().v);
  printf("%d\n", get_a().v);
  printf("%d\n", get_b().v);
  printf("%d %d %d\n", same_names(0), same_names(1), same_names(0));
  return 0;
}
