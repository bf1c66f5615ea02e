#include <stdio.h>
// Inline functions whose result is a class of their own (a local struct, a
// closure): the functions, their closures' call operators and their static
// locals are one for the whole program.
inline auto next_ticket() {
  static int counter = 0;
  struct Ticket {
    int number;
    int twice() const { return number * 2; }
  };
  return Ticket{++counter};
}
inline auto make_counter() {
  return [] {
    static int calls = 0;
    return ++calls;
  };
}
// A generic lambda over a pack, named over it (sZfp_), with a static of
// its call operator instance.
inline int count_args() {
  auto f = [](auto... xs) -> decltype(sizeof...(xs)) {
    static unsigned seen = 0;
    seen += sizeof...(xs);
    return seen;
  };
  return static_cast<int>(f(1, 2.0));
}
int other_unit();
