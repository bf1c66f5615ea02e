// BUG: ops: a friend function first declared in a class takes part in ordinary lookup (it is visible only to argument-dependent lookup): f(1L) calls the hidden friend f(long) of A instead of the namespace's f(int) (friend declarations are not marked hidden; overload sets do not skip hidden members)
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
