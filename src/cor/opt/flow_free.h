// Flow-free analysis of the global optimiser: per region of the
// region-based flowgraph, the TNs it defines and modifies (inner regions
// folded in through their PH blocks), the use lists that carry a change on
// to every TN computed from a changed one, and from them the TNs that stay
// invariant in each region; then the first backward motion of region
// invariants and the local optimisation of the blocks it changed.
#pragma once

#include <cstdint>
#include <vector>

#include "cor/opt/opt_bits.h"

struct INS;

struct FFA_Sets {
  Bits def_tns, volatile_tns, inv_tns;  // routine-wide; inv_tns: invariant in R0
  std::vector<Bits> rgn_def, rgn_mod, rgn_inv, every_iter;  // per region
  std::vector<std::vector<int32_t>> users;                  // per TN: TNs computed from it
};
extern FFA_Sets FFA;

// The analysis and (move_invariants) the motion, then (reduce_strength)
// the strength reduction of induction variables, with the replacement of
// their tests (replace_ivs), (with hoisted) the hoisting of loads across
// loop iterations, which sets *hoisted to the loads it replaced, and
// (pipeline 1, 2 for header loads only, 3 interleaved) the limited software
// pipelining of loop loads; the regions (RG) and the flowgraph (OFG) must
// be built. Answers the number of regions.
int Do_Flow_Free_Analysis(bool move_invariants, bool reduce_strength, bool replace_ivs, int *hoisted = nullptr,
                          int pipeline = 0);
void Free_Flow_Free_Sets();
// Whether old block number b (1..n) lies in region r or a region inside it.
bool Block_In_Region(int32_t b, int32_t r);
// Whether two instructions compute the same: one record, or the same
// operator on the same operands.
bool Same_Computation(const INS *a, const INS *b);
