// A C++ program for the scripted debugger session (debug_session.py):
// what blocks declare besides variables. A using-declaration in a block
// brings its variable, function or type in there (the debugger found none
// of them by the short name); a block that declares only a type has a
// lexical block of its own (the type is found inside it, not in the rest
// of the function); a local class's member function is stopped in by its
// qualified name.
#include <stdio.h>

namespace store {
int stock = 40;
int bonus(int k) { return k + 2; }
struct Crate { int items; };
typedef short Count;
}  // namespace store

int tally(int n)
{
  struct Entry {
    int weight;
    int doubled() const { return weight * 2; /* STOP doubled */ }
  };
  Entry e = {n};
  int r = e.doubled();
  {
    using store::stock;
    using store::bonus;
    using store::Crate;
    using store::Count;
    Crate c = {stock};
    Count k = 3;
    r += c.items + bonus(k);
    printf("using r=%d stock=%d items=%d k=%d\n", r, stock, c.items, k); /* STOP using */
  }
  {
    struct Tag { char t[6]; };
    r += (int)sizeof(Tag);
    printf("tag r=%d\n", r); /* STOP tag */
  }
  printf("after r=%d\n", r); /* STOP after */
  return r;
}

int main()
{
  int r = tally(5);
  printf("main r=%d\n", r);
  return 0;
}
