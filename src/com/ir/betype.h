// Machine element types (BETYPE) and front-end type codes (FETYPE) of the
// back end, with the per-type facts that sizes, promotion and constant
// arithmetic read.
#pragma once

#include <cstdint>

enum BETYPE : int32_t {
#define BETYPE(code, en, name, sgn, flt, regb, sizeb, promb, alb) en = code,
#include "com/ir/betype.def"
#undef BETYPE
  BETYPE_COUNT = 13
};

enum FETYPE : int32_t {
#define FETYPE(code, en, name) en = code,
#include "com/ir/fetype.def"
#undef FETYPE
};

struct BETYPE_Row {
  const char *name;
  bool is_signed;
  bool is_float;
  int16_t reg_bits;
  int16_t size_bits;
  int16_t promoted_bits;
  int16_t log2_align_bits;
};

// The row of a BETYPE; codes outside 0..12 answer the BETYPE_BAD row.
const BETYPE_Row &BETYPE_Info(int betype);

inline bool BETYPE_Is_Valid(int b) { return b > BETYPE_BAD && b < BETYPE_COUNT; }
inline bool BETYPE_Is_Float(int b) { return BETYPE_Info(b).is_float; }
inline bool BETYPE_Is_Signed(int b) { return BETYPE_Info(b).is_signed; }
inline bool BETYPE_Is_Integer(int b) {
  return BETYPE_Is_Valid(b) && !BETYPE_Is_Float(b) && b != BETYPE_V16;
}
inline bool BETYPE_Is_64(int b) { return b == BETYPE_I8 || b == BETYPE_U8; }
inline int BETYPE_Bytes(int b) { return BETYPE_Info(b).size_bits / 8; }
inline int BETYPE_Align_Bytes(int b) {
  return b == BETYPE_BAD ? 0 : (1 << BETYPE_Info(b).log2_align_bits) / 8;
}

// The type-code name table shared by BETYPEs (0..12) and FETYPEs (13..91);
// any other code answers "TYPE_<code>" in one of four rotating buffers.
const char *Type_Code_Name(int code);
inline const char *BETYPE_Name(int b) {
  const char *n = Type_Code_Name(b >= 0 && b < BETYPE_COUNT ? b : 0);
  return n;
}

// Vector codes: 63..78 are vectors in memory, 79..91 vector-register types.
inline bool FETYPE_Is_Vector(int fe) { return fe >= 63 && fe <= 91; }
inline bool FETYPE_Is_Vector_Reg(int fe) { return fe >= 79 && fe <= 91; }
