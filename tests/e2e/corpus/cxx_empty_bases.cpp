// Empty base classes with constructors and destructors: they take no
// room but their constructors and destructors run.
#include <stdio.h>
struct Tag1 {
  Tag1() { printf("Tag1\n"); }
  ~Tag1() { printf("~Tag1\n"); }
};
struct Tag2 {
  Tag2() { printf("Tag2\n"); }
  ~Tag2() { printf("~Tag2\n"); }
};
struct Value : Tag1, Tag2 {
  int v;
  Value(int x) : v(x) { printf("Value %d\n", v); }
  ~Value() { printf("~Value %d\n", v); }
};
int main() {
  Value a(1);
  printf("size %d\n", (int)sizeof(Value));
  {
    Value b(2);
  }
  return a.v - 1;
}
