/*
 * Builds and destroys K as a local and on the heap, and a Box<short>, then returns 2 + 3 = 5.
 */
#include "inline-ctor-dtor.h"
int other_unit() {
  K k(2);
  Box<short> b(3);
  Base* p = new K(4);
  // The virtual ~Base makes this run ~K before ~Base.
  delete p;
  return k.v + b.t;
}
