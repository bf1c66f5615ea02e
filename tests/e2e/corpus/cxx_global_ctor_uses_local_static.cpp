// A global's constructor calls a function with a local static: the local
// static is constructed during the global initialization, and everything
// is destroyed in the opposite order of construction.
#include <stdio.h>
struct Item {
  const char *name;
  Item(const char *n) : name(n) { printf("make %s\n", name); }
  ~Item() { printf("drop %s\n", name); }
};
Item &registry() {
  static Item reg("registry");
  return reg;
}
struct User {
  Item own;
  User(const char *n) : own(n) { printf("user of %s\n", registry().name); }
  ~User() { printf("~user %s\n", own.name); }
};
User first("first");
Item plain("plain");
User second("second");
int main() {
  printf("main\n");
  return 0;
}
