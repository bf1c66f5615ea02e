// EXCEPTIONS
// BUG: lead: a destructor that throws (noexcept(false)) as its block or function ends normally: the locals built before it are not destroyed at a block's end, and at a function's end its own destructor runs again as the exception leaves (a second throw: terminate)
// A destructor that may throw ends its object's life when it throws on a
// normal scope exit: the exception destroys the locals built before it,
// once each, at a block's end and at a function's end.
#include <stdio.h>
struct N {
  int id;
  N(int i) : id(i) {}
  ~N() { printf("  -%d\n", id); }
};
struct Bomb {
  ~Bomb() noexcept(false) {
    printf("  -bomb\n");
    throw 7;
  }
};
static void block_exit() {
  {
    N before(1);
    Bomb b;
  }
  printf("  not reached\n");
}
static void function_exit() {
  N first(2);
  Bomb c;
}
int main() {
  try {
    block_exit();
  } catch (int v) {
    printf("caught %d\n", v);
  }
  try {
    function_exit();
  } catch (int v) {
    printf("caught %d\n", v);
  }
  return 0;
}
