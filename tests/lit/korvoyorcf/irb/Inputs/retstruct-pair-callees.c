// Built with -Xretstruct=2: structures of 9 to 16 bytes come back in two
// registers. Each member is made from the argument.
#include "retstruct-pairs.h"
// N must equal the length of c in struct T: a smaller N returns indeterminate tail bytes, a larger
// one writes past r. BYTES(C9, 9) with v = 5 gives bytes 5 to 13.
#define BYTES(T, N)                                        \
  struct T make_##T(int v) {                               \
    struct T r;                                            \
    for (int i = 0; i < N; ++i) r.c[i] = (char)(v + i);    \
    return r;                                              \
  }
BYTES(C9, 9)
BYTES(C11, 11)
BYTES(C13, 13)
BYTES(C15, 15)
struct S10 make_S10(int v) { struct S10 r = {{(short)v, (short)(v + 1), (short)(v + 2), (short)(v + 3), (short)(v + 4)}}; return r; }
struct S14 make_S14(int v) {
  struct S14 r;
  // Scaling by 100 makes both bytes of a halfword matter: v = 3 gives 300 to 306. The values fit a
  // short up to v = 327.
  for (int i = 0; i < 7; ++i) r.s[i] = (short)(v * 100 + i);
  return r;
}
struct I12 make_I12(int v) { struct I12 r = {v, v + 1, v + 2}; return r; }
struct I16 make_I16(int v) { struct I16 r = {v, v + 1, v + 2, v + 3}; return r; }
// Halves are exact in binary, so for small v the members compare equal without rounding.
struct F12 make_F12(int v) { struct F12 r = {v + 0.5f, v + 1.5f, v + 2.5f}; return r; }
struct D16 make_D16(int v) { struct D16 r = {v + 0.25, v + 1.25}; return r; }
struct DI make_DI(int v) { struct DI r = {v + 0.75, v + 1}; return r; }
struct FIF make_FIF(int v) { struct FIF r = {v + 0.5f, v + 1, v + 2.5f}; return r; }
