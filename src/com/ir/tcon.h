// Target constants (TCON): constants of the target machine tagged with
// their BETYPE, the compile-time arithmetic of the back end over them, their
// text forms and their assembly data directives.
//
// Integers wrap in two's complement at 32 or 64 bits (64 as soon as an
// operand is I8 or U8); floating values are IEEE single and double held in
// big-endian target order only when written out; the host computes in
// double, and 64-bit integers exactly.
#pragma once

#include <cstdint>
#include <cstdio>

#include "com/ir/betype.h"

struct TCON {
  int32_t betype;
  // Integers up to 32 bits and R4 use value[0]; I8, U8 and R8 value[0]
  // (low word) and value[1] (high word); R16 and V16 all four.
  uint32_t value[4];
};

extern const TCON Zero_I4_Tcon;
extern const TCON Zero_R16_Tcon;

// Making and reading.
TCON Host_To_Targ(int64_t value, int betype);
TCON Make_TCON(int betype, uint32_t v0, uint32_t v1 = 0, uint32_t v2 = 0, uint32_t v3 = 0);
TCON Make_TCON_64(int betype, uint32_t low, uint32_t high);
TCON Make_TCON_R16(const uint32_t words[4]);
TCON Host_To_Targ_Float(int betype, double value);
int32_t Targ_To_Host(TCON t);
int64_t Targ_To_Host_64(TCON t);
double Targ_To_Host_Float(TCON t);  // R4 and R8 only
int Tcon_Type_Size(int betype);
int Tcon_Type_Size_Quiet(int betype);  // 0 for types without a size, no report
TCON Str_To_Tcon(int betype, const unsigned char *bytes);

// Arithmetic.  `ok` (when given) receives 1 when the result may be used,
// 0 when the fold is refused and the caller keeps the operation.
TCON Targ_Op(int opcode, TCON a, TCON b, int *ok);
TCON Targ_Conv(int to_betype, TCON t);
// Whether Targ_Op knows the opcode (others are an internal error there).
bool Targ_Op_Handles(int opcode);

// Tests.
int Targ_Is_Zero(TCON t);
int Targ_Is_Full_Number(TCON t, int32_t *out);
int Targ_Is_Full_Number_64(TCON t, int64_t *out);
int Tcon_Narrow_R8(TCON *t);
int Tcon_Reciprocal_Pow2(TCON *t);
int Tcon_Compare(TCON a, TCON b);
void Tcon_Distance(TCON a, TCON b, int out[2]);

// Text.  Both answer one of eight rotating buffers unless a buffer is
// given, so a few results may be used together in one message.
const char *Targ_Print(const char *format, TCON t);
const char *Int64_To_Str(char *buffer, int is_signed, uint32_t low, uint32_t high);

// Assembly data.  The data writers write into the data stream that the
// translator opens for a unit; " #" starts a comment.
void Set_Asm_Data_Stream(std::FILE *stream);
std::FILE *Asm_Data_Stream();
void Targ_Emit_Const(TCON t, int loc);
void Emit_Ascii(int loc, const unsigned char *bytes, int n);
void Emit_Space(int loc, int n);
void Emit_Size(int size, const char *name);
void Emit_Type_Object(const char *name);
void Emit_Weak(const char *name);
void Emit_Weak_Function(const char *name);
void Emit_Data_Align(int alignment, int size);
