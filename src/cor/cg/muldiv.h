// Multiplication and division by constants: shift/add sequences and
// multiply-high by magic numbers.
#pragma once

#include <cstdint>

struct CGINS;
struct TN;

// Number of operations for multiplying by n, or -1 when shift/add
// expansion is off or not worth it.
int Mpy_Cost(int32_t n);
// R = X * n into the CGINS's result TN.
void Mpy_By_Const(CGINS *cg, TN *x, int32_t n);
// Expands the ACIR division (OP_IDIV or OP_UDIV by a literal) of the CGINS.
void Expand_Div_By_Const(CGINS *cg);

struct Magic {
  int64_t multiplier;
  int shift;
  bool add;  // unsigned: the multiplier needs one more bit
};
Magic Signed_Magic(int64_t divisor, int size);
Magic Unsigned_Magic(uint64_t divisor, int size);
// Whether dividing by the literal c (a 32-bit value, sign-extended for
// size 8) multiplies by a magic number, and the number into *multiplier.
// A division with a third operand reads the number from that register
// instead of loading it (loaded once before a loop).
bool Div_Magic_Multiplier(int32_t c, bool is_signed, int size, int64_t *multiplier);
