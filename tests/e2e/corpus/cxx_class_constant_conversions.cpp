// Class objects in integral constant expressions (array bounds, case
// labels, static_assert) convert through their constexpr conversion
// function to an integral or enumeration type.
#include <stdio.h>
struct Three {
  int x;
  constexpr Three() : x(3) {}
  constexpr operator int() const { return x; }
};
struct Yes { constexpr operator bool() const { return true; } };
enum Color { red, green, blue };
struct Pick { constexpr operator Color() const { return green; } };
int table[Three()];
static_assert(Yes(), "a class in static_assert");
int classify(int n) {
  switch (n) {
    case Three(): return 30;
    case 4: return 40;
    default: return 0;
  }
}
int color(Color c) {
  switch (c) {
    case Pick(): return 1;
    default: return 2;
  }
}
int main(int argc, char**) {
  int local[Three()];
  printf("%d %d %d %d %d %d\n", (int)(sizeof table / sizeof table[0]), (int)(sizeof local / sizeof local[0]),
         classify(argc + 2), classify(argc + 3), color(green), color(red));
  return 0;
}
