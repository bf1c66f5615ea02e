// declarations: anonymous unions and structs in classes, inline
// namespaces, typedef'd unnamed classes, extern "C", static locals in
// members, using-declarations of enumerators and functions, enum scopes
#include <stdio.h>
struct Variant {
  int kind;
  union { int i; float f; unsigned char bytes[4]; };
  struct { short lo, hi; } parts;
  // Callers keep kind in step with the member last written: 0 reads i, anything else truncates f,
  // so 2.5f gives 2.
  int get() const { return kind == 0 ? i : (int)f; }
};
namespace lib {
// Because v2 is inline, lib::ver() and lib::Tag resolve to its members, while v1 has to be spelled
// out.
inline namespace v2 { int ver() { return 2; } struct Tag { int t = 22; }; }
namespace v1 { int ver() { return 1; } }
}
typedef struct { int a, b; } Plain;
extern "C" int c_add(int a, int b) { return a + b; }
extern "C" { static int c_mul(int a, int b) { return a * b; } }
struct Counter {
  // n belongs to the function, not the object, so c and the instance from one() advance the same
  // sequence.
  int next() { static int n = 0; return ++n; }
  static Counter& one() { static Counter c; return c; }
};
namespace color { enum Color { Red, Green = 5, Blue }; int shade(Color c) { return c * 2; } }
using color::Green;
using color::shade;
enum class Level { Low = 1, High = 9 };
int main() {
  Variant v{};
  v.kind = 0;
  v.i = 0x01020304;
  // This is the byte at the lowest address, 4 on a little-endian machine.
  int b0 = v.bytes[0];
  v.kind = 1;
  v.f = 2.5f;
  v.parts.lo = -1;
  v.parts.hi = 7;
  printf("%d %d %d %d\n", b0, v.get(), v.parts.lo, v.parts.hi);
  lib::Tag tg;
  printf("%d %d %d %d\n", lib::ver(), lib::v1::ver(), lib::v2::ver(), tg.t);
  Plain p = {3, 4};
  printf("%d %d\n", c_add(p.a, p.b), c_mul(p.a, p.b));
  Counter c;
  c.next(); c.next();
  Counter::one().next();
  printf("%d %d\n", c.next(), Counter::one().next());
  Level l = Level::High;
  // A scoped enum does not convert to int implicitly, hence the cast; 9 + 100 gives 109.
  int lv = static_cast<int>(l) + (l > Level::Low ? 100 : 0);
  printf("%d %d %d\n", shade(Green), color::Blue, lv);
  return 0;
}
