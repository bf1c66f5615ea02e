// Objects of static storage are constructed before main in the order of
// their definitions and destroyed after main in the opposite order; a
// local static the first time control passes its declaration.
#include <stdio.h>
struct S {
  int v;
  S(int x) : v(x) { printf("S(%d)\n", v); }
  ~S() { printf("~S(%d)\n", v); }
};
S first(1);
static S second(2);
namespace N {
S third(3);
}
int counter() {
  static S once(100);
  return ++once.v;
}
S fourth(4);
int main() {
  printf("main %d %d %d %d\n", first.v, second.v, N::third.v, fourth.v);
  printf("%d\n", counter());
  printf("%d\n", counter());
  return 0;
}
