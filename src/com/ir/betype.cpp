/*
 * Expands the .def lists into a table of element-type facts and a shared table of type names; both
 * are indexed by position, so the order of the lists must follow the codes.
 */
#include "com/ir/betype.h"

#include <cstdio>

namespace {

const BETYPE_Row betype_rows[BETYPE_COUNT] = {
#define BETYPE(code, en, name, sgn, flt, regb, sizeb, promb, alb) \
  {name, sgn != 0, flt != 0, regb, sizeb, promb, alb},
#include "com/ir/betype.def"
#undef BETYPE
};

const char *const type_code_names[FETYPE_LAST + 1] = {
#define BETYPE(code, en, name, sgn, flt, regb, sizeb, promb, alb) name,
#include "com/ir/betype.def"
#undef BETYPE
#define FETYPE(code, en, name) name,
#include "com/ir/fetype.def"
#undef FETYPE
};

}  // namespace

const BETYPE_Row &BETYPE_Info(int betype) {
  if (betype < 0 || betype >= BETYPE_COUNT) return betype_rows[0];
  return betype_rows[betype];
}

const char *Type_Code_Name(int code) {
  if (code >= 0 && code <= FETYPE_LAST) return type_code_names[code];
  static char bufs[4][32];
  static unsigned next;
  // The buffers rotate, so one message can name four unknown codes; a fifth such call overwrites
  // the first.
  char *b = bufs[next++ & 3];
  std::snprintf(b, sizeof bufs[0], "TYPE_%1d", code);
  return b;
}
