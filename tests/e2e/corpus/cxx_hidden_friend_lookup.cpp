// A friend function defined in a class and declared nowhere else is found
// only through its class's arguments: a call with other arguments uses the
// functions of the namespace, a call with the class finds the friend.
#include <stdio.h>
struct A {
  friend const char* f(long) { return "hidden friend f(long)"; }
  friend const char* g(const A&) { return "friend g(A) by argument-dependent lookup"; }
};
const char* f(int) { return "f(int)"; }
int main() {
  A a;
  printf("%s\n%s\n", f(1L), g(a));
  return 0;
}
