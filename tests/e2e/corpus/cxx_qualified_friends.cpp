// Qualified friend declarator-ids: a friend naming a function of the
// global namespace ("::name") or of another namespace grants it access.
#include <stdio.h>

int peek(int v);
namespace tools { int poke(int v); }

class Safe {
  int secret;
  friend int ::peek(int);
  friend int tools::poke(int);

 public:
  Safe() : secret(0) {}
};

int peek(int v) {
  Safe s;
  s.secret = v;
  return s.secret + 1;
}
int tools::poke(int v) {
  Safe s;
  s.secret = v * 2;
  return s.secret;
}

int main() {
  printf("%d %d\n", peek(4), tools::poke(5));
  return 0;
}
