// EXCEPTIONS
// Exception specifications that list types: an allowed exception (also a
// class derived from an allowed one, and one thrown by a callee) leaves the
// routine and is caught further out, after the routine's objects are
// destroyed; nested try blocks inside still catch first; one that is not
// allowed reaches the unexpected handler, which may throw an allowed one in
// its place. noexcept(false) lets anything out.
#include <stdio.h>
#include <stdlib.h>
namespace std {
typedef void (*unexpected_handler)();
unexpected_handler set_unexpected(unexpected_handler) throw();
}
struct Base { int v; };
struct Derived : Base {};
struct Other {};
struct Guard {
  int id;
  ~Guard() { printf("  guard %d\n", id); }
};
void raise(int k) {
  if (k == 1) throw 1;
  if (k == 2) throw Derived();
  if (k == 3) throw 'c';
  if (k == 4) throw Other();
}
int listed(int k) throw(int, Base) {
  Guard g = {k};
  try {
    raise(k == 5 ? 1 : k);
  } catch (char c) {
    printf("  inner caught %c\n", c);
    return 3;
  }
  if (k == 5) printf("  not reached\n");
  return 0;
}
int anything(int k) noexcept(false) {
  Guard g = {10 + k};
  raise(k);
  return k;
}
void strict() throw(int) { raise(4); }
void replace() {
  printf("  unexpected handler\n");
  throw 99;
}
int main() {
  for (int k = 0; k <= 3; ++k) {
    printf("k = %d\n", k);
    try {
      printf("  listed %d\n", listed(k));
    } catch (int v) {
      printf("  caught int %d\n", v);
    } catch (Base&) {
      printf("  caught Base\n");
    }
  }
  try {
    anything(4);
  } catch (Other&) {
    printf("caught Other from noexcept(false)\n");
  }
  std::set_unexpected(replace);
  try {
    listed(4);
  } catch (int v) {
    printf("caught %d from the unexpected handler\n", v);
  }
  std::set_unexpected(0);
  printf("last\n");
  fflush(stdout);
  strict();  // terminate
  return 0;
}
