// EXCEPTIONS
// Class objects caught by value: the handler's parameter is copied from the
// exception object by its copy constructor and destroyed when the handler
// ends, before the exception object; a structure without constructors is
// copied as it is.
#include <stdio.h>
struct Error {
  int code;
  Error(int c) : code(c) { printf("Error(%d)\n", code); }
  Error(const Error &o) : code(o.code + 1000) { printf("Error copy %d\n", code); }
  ~Error() { printf("~Error %d\n", code); }
};
struct Pod { int a; double b; };
void fail(int k) {
  if (k == 1) throw Error(1);
  if (k == 2) { Pod p = {2, 2.5}; throw p; }
}
int main() {
  for (int k = 1; k <= 2; ++k) {
    try {
      fail(k);
    } catch (Error e) {
      printf("caught copy %d\n", e.code);
    } catch (Pod p) {
      printf("caught pod %d %g\n", p.a, p.b);
    }
  }
  return 0;
}
