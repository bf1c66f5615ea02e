// EXCEPTIONS
// Class objects thrown and caught by reference: by their own type and by a
// public base (single and multiple inheritance), the exception object
// destroyed when its handler ends, virtual calls on the caught object.
#include <stdio.h>
struct Error {
  int code;
  Error(int c) : code(c) { printf("Error(%d)\n", code); }
  Error(const Error &o) : code(o.code) { printf("Error copy %d\n", code); }
  virtual ~Error() { printf("~Error %d\n", code); }
  virtual const char *what() const { return "Error"; }
};
struct IoError : Error {
  int device;
  IoError(int c, int d) : Error(c), device(d) {}
  const char *what() const { return "IoError"; }
};
struct Plain { int a, b; };
struct Other { int x; };
struct Both : Other, Plain { int y; };

void fail(int k) {
  if (k == 1) throw Error(11);
  if (k == 2) throw IoError(22, 5);
  if (k == 3) { Plain p = {3, 4}; throw p; }
  if (k == 4) { Both b; b.x = 1; b.a = 7; b.b = 8; b.y = 9; throw b; }
}

int main() {
  for (int k = 1; k <= 4; ++k) {
    try {
      fail(k);
    } catch (IoError &e) {
      printf("IoError %d device %d %s\n", e.code, e.device, e.what());
    } catch (Error &e) {
      printf("Error %d %s\n", e.code, e.what());
    } catch (const Plain &p) {
      printf("Plain %d %d\n", p.a, p.b);
    }
  }
  try {
    fail(2);
  } catch (const Error &e) {
    printf("as base: %d %s\n", e.code, e.what());
  }
  return 0;
}
