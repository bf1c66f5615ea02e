// EXCEPTIONS
// Exceptions of types only this unit has (in an unnamed namespace, local
// classes, a class derived from one): thrown, caught by type and by base,
// let through an exception specification. The type information of each and
// the string of its name are the unit's own objects.
#include <stdio.h>
namespace {
struct Thrown { int v; };
struct Base { virtual ~Base() {} virtual int id() const { return 1; } };
struct Derived : Base { int id() const override { return 2; } };
struct Listed {};
}
static void thrower(int x) { if (x) throw Thrown{x}; }
static void derived_thrower() { throw Derived(); }
static void listed() throw(Listed) { throw Listed(); }
int local_class() {
  struct Local { int k; };
  try { throw Local{7}; } catch (Local& l) { return l.k; }
  return 0;
}
int main() {
  try { thrower(3); } catch (const Thrown& e) { printf("caught %d\n", e.v); }
  try { derived_thrower(); } catch (const Base& b) { printf("base %d\n", b.id()); }
  try { listed(); } catch (Listed&) { printf("listed\n"); }
  printf("local %d\n", local_class());
  return 0;
}
