// Class-type switch selectors: the one conversion function to an integral
// or enumeration type is called once, picked by the object's constness,
// inherited from a base, and on a temporary ("Code{3}" is an expression).
#include <stdio.h>
static int calls;
struct Code {
  int v;
  operator int() const { ++calls; return v; }
};
struct Both {
  int v;
  operator int() { ++calls; return v * 10; }
  operator int() const { ++calls; return v; }
};
enum class Colour { red, green, blue };
struct Paint {
  Colour c;
  operator Colour() const { ++calls; return c; }
};
struct Derived : Code { Derived(int x) { v = x; } };
struct Flag {
  bool on;
  operator bool() const { return on; }
  operator double() const { return 2.5; }
};

static const char* name(Code c) {
  switch (c) {
    case 1: return "one";
    case 2: return "two";
    default: return "many";
  }
}

static int colour(const Paint& p) {
  switch (p) {
    case Colour::red: return 1;
    case Colour::green: return 2;
    case Colour::blue: return 3;
  }
  return 0;
}

int main() {
  Code a = {2};
  printf("%s %s %s\n", name(a), name(Code{1}), name(Code{7}));
  Both b = {4};
  const Both cb = {5};
  switch (b) { case 40: printf("non-const\n"); break; default: printf("wrong %d\n", (int)b); }
  switch (cb) { case 5: printf("const\n"); break; default: printf("wrong\n"); }
  Paint p = {Colour::blue};
  printf("colour %d %d\n", colour(p), colour(Paint{Colour::red}));
  Derived d(2);
  switch (d) { case 2: printf("derived\n"); break; }
  switch (Code{3}) { case 3: printf("temporary\n"); break; }
  Code{4};
  Flag f = {true};
  switch (f) { case true: printf("flag\n"); break; case false: printf("no flag\n"); }
  printf("calls %d\n", calls);
  return 0;
}
