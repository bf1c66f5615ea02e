// Const objects with constructors, const member functions, and a const
// global object constructed at start-up.
#include <stdio.h>
struct Cfg {
  int level;
  const char *name;
  Cfg(int l, const char *n) : level(l), name(n) { printf("Cfg %s\n", name); }
  ~Cfg() { printf("~Cfg %s\n", name); }
  int doubled() const { return level * 2; }
};
const Cfg defaults(3, "defaults");
int weight(const Cfg &c) { return c.doubled() + 1; }
int main() {
  const Cfg local(5, "local");
  printf("%d %d\n", weight(defaults), weight(local));
  return 0;
}
