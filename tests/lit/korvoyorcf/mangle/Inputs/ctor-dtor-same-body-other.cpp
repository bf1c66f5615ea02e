#include "ctor-dtor-same-body.h"
// Derived classes here construct and destroy their bases through the
// base-object names the main unit defines as aliases.
struct FromPlain : Plain {
  FromPlain() : Plain(7) {}
};
struct FromInline : Inline {
  FromInline() : Inline(8) {}
};
struct FromDiamond : Diamond {
  FromDiamond() : Diamond(9) {}
};
int other_unit() {
  FromPlain p;
  FromInline i;
  FromDiamond d;
  return p.v + i.w + d.d + d.s;
}
