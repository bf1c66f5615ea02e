// Names qualified from the global namespace in expressions: "::x" reaches
// the global hidden by a local, "::N::x" and "::A::s" members of
// namespaces and classes, "::N::A::e" an enumerator of a nested class.
#include <stdio.h>
int x = 5;
namespace N {
int x = 7;
struct A { enum E { e = 11 }; static int s; };
int A::s = 13;
}
struct A { static int s; };
int A::s = 17;
int twice(int v) { return 2 * v; }
int main() {
  int x = 1;
  ::x = ::x + x;
  int sum = ::N::x + ::N::A::e + ::N::A::s + ::A::s + (::twice)(x);
  printf("%d %d %d\n", x, ::x, sum);
  return 0;
}
