// Ref-qualified member functions: overloads on "&" and "&&" chosen by the
// object's value category (a const "&" one takes rvalues when no "&&" one
// does), with their own external names.
#include <stdio.h>
struct S {
  int v;
  int f() & { return 1; }
  int f() && { return 2; }
  int g() const & { return 3; }
  int g() && { return 4; }
  int h() const & { return 5; }
};
S make() { S s = {0}; return s; }
int main() {
  S s = {0};
  const S cs = {0};
  printf("%d %d %d %d %d %d %d\n", s.f(), make().f(), s.g(), make().g(), cs.g(), make().h(), s.h());
  return 0;
}
