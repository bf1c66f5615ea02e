// Loop unrolling on the routine's tree before the IR builder (-Xunroll):
// counted while loops are removed (no trip), replaced by their body (one
// trip), unrolled fully or by a factor with a remainder loop, or turned into
// count-down loops when too big; endless loops and (with compiler parameter
// 9) repeat loops are unrolled too.
#pragma once

#include <cstdint>

struct ND;
struct ST;

// Result of unrolling one while loop.
enum : int {
  UNROLL_UNCHANGED = 0,
  UNROLL_DUPLICATED = 1,
  UNROLL_UNROLLED = 2,
  UNROLL_ONE_TRIP = 3,
  UNROLL_REMOVED = 4,
  UNROLL_COUNT_DOWN = 5,
};

// `prev` is the statement before the loop in its parent (null for none).
int Unroll_While_Loop(ND *prev, ND *loop);
void Unroll_Repeat_Loop(ND *loop);

// v = v + c or v = v - c with a constant of at most 32 bits: OP_UADD or
// OP_IADD (by the operation's kind), with the variable and the signed step;
// 0 for any other statement.
int Is_Simple_Increment(const ND *stmt, ST **var, int64_t *step);
// The size measure of a loop body; -1 when it cannot be unrolled (labels,
// loops, table jumps, member selections left as trees).
int Loop_Weight(const ND *tree);

// Offers every while and repeat loop of the routine to the unroller,
// innermost first, each with the statement before it.
void Unroll_Loops(ND *root);
