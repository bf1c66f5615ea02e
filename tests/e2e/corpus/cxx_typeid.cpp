// typeid: of types and of objects; a polymorphic object's type is read
// from its table at run time (through pointers and references to its
// bases, also a second base), any other expression's is its static type
// and the expression is not evaluated; qualifiers and references do not
// count; the objects of one type are one object
#include <stdio.h>
#include <string.h>
#include <typeinfo>
struct Shape {
  virtual ~Shape() {}
};
struct Circle : Shape {};
struct Named {
  virtual const char *label() const { return "named"; }
};
struct Ring : Circle, Named {};
struct Plain {
  int v;
};
struct PlainChild : Plain {};

static int calls;
Shape *next_shape(Shape *s) {
  ++calls;
  return s;
}
Plain *next_plain(Plain *p) {
  ++calls;
  return p;
}
int same(const std::type_info &a, const std::type_info &b) { return strcmp(a.name(), b.name()) == 0; }
const std::type_info *circle_info = &typeid(Circle);

int main() {
  Circle c;
  Ring r;
  Shape *s = &r;
  Named *n = &r;
  Shape &sr = c;
  PlainChild pc;
  Plain *pp = &pc;
  printf("types: %s %s %s %s %s\n", typeid(Shape).name(), typeid(Ring).name(), typeid(int).name(),
         typeid(double).name(), typeid(char).name());
  printf("dynamic: %s %s %s\n", typeid(*s).name(), typeid(*n).name(), typeid(sr).name());
  printf("static: %s %s\n", typeid(*pp).name(), typeid(pc).name());
  printf("same: %d %d %d %d\n", same(typeid(*s), typeid(Ring)), same(typeid(sr), typeid(Shape)),
         same(typeid(const Circle &), typeid(Circle)), same(typeid(*pp), typeid(PlainChild)));
  printf("one object: %d %d %d\n", &typeid(sr) == circle_info, &typeid(*n) == &typeid(Ring),
         &typeid(c) == &typeid(Circle));
  // Evaluated for a polymorphic object only.
  calls = 0;
  const char *a = typeid(*next_shape(s)).name();
  const char *b = typeid(*next_plain(pp)).name();
  printf("evaluated: %s %s calls %d\n", a, b, calls);
  return 0;
}
