// Debug steps of the SSA optimiser: calls of routines named after
// operations become those operations (-tc236), and the live ranges of the
// routine's values are reported on the trace file (-tc244).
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

// A square bit matrix of n x n bits (n a multiple of 32, rows of n / 32
// words, bit c of row r is word r * n / 32 + c / 32, bit 31 - c % 32)
// becomes symmetric: every 32 x 32 tile is transposed and ORed into the
// mirrored one. Prints "%d %d\n" (tile column and row) per tile.
void symmetric_closure(std::vector<uint32_t> &matrix, int n);
