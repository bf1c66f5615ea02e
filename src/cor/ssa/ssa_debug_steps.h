// Debug steps of the SSA optimiser: calls of routines named after
// operations become those operations (-tc236), the live ranges of the
// routine's values are reported on the trace file (-tc244), and a step
// that makes wrong code on purpose tests the bisection over the step gate
// (-tt33,0x10000).
#pragma once

#include <cstdint>
#include <vector>

// Calls of a routine whose name is an ACIR operator ("OP_IADD") or a
// machine operation ("MOP_mulhw") become that operation on the call's
// arguments. Done on the ACIR instructions before the graph is built. A
// call whose arguments do not fit the operation stays a call.
void convert_opcode_calls();
// The values of the routine, the blocks each is live through and the
// values live together, printed as a table (trace text only: nothing in
// the routine changes but the values' numbers in `bits_mask`).
void live_range_report();
// Wrong code on purpose: every integer subtract of two values reads its
// operands the other way round, each swap a step of its own under the
// step gate ("swapped subtract operands"), so that a bisection over
// -Xmax_opts has a known broken step to find. Run once per routine.
void swap_subtract_operands();

// A square bit matrix of n x n bits (n a multiple of 32, rows of n / 32
// words, bit c of row r is word r * n / 32 + c / 32, bit 31 - c % 32)
// becomes symmetric: every 32 x 32 tile is transposed and ORed into the
// mirrored one. Prints "%d %d\n" (tile column and row) per tile.
void symmetric_closure(std::vector<uint32_t> &matrix, int n);
