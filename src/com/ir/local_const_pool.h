// A routine's local constant block (-Xconstpool=1): the constants the
// routine placed in its pool, written after the routine as one block
// "..Lchpool.<routine>" aligned to a power of two covering it, each
// constant at its own alignment under its own label.
#pragma once

#include <cstdint>

struct ST;

// The smallest k with 2^k >= n (n from 1 to 2^31).
int NextPwr2(uint32_t n);

// Writes one constant of the block.
void EmitLocalConst(ST *c);

// Writes the current routine's block, when it has constants, and empties
// its list.
void Emit_Local_Const_Block();
