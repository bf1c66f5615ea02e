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
