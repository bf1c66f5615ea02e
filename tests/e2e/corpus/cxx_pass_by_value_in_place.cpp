// A class argument passed by value whose copy is not bitwise (a class that
// points into its own buffer): the parameter must be the copy the caller
// constructed (the common C++ ABI passes its address), not a bitwise copy
// of it.
#include <stdio.h>
struct S {
  char buf[8];
  char* p;
  S(int k) : p(buf) { buf[0] = (char)('a' + k); buf[1] = 0; }
  S(const S& o) : p(buf) { buf[0] = o.p[0]; buf[1] = 0; }
};
int h(S s) { return s.p == s.buf; }
int main() {
  S a(1);
  printf("%d %d\n", h(a), h(S(2)));
  return 0;
}
