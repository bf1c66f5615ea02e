// Flow-sensitive data flow of the global optimiser over the routine's own
// blocks (OFG, dummies 0 and n + 1). A bit position is a TN number: the
// instruction builder gives identical computations one result TN, so a TN
// stands for the value of its expression. The candidates are computations
// that only their shared instruction defines, that may run where they did
// not, and that are read only where their value is available. For them it
// computes the local sets of every block (Transp, Ant_Loc, Av_Loc) and the
// Av, Xpp and Ypp systems from which the main global optimisation places
// and deletes computations.
#pragma once

#include <cstdint>
#include <vector>

#include "cor/opt/opt_bits.h"

struct INS;
struct Scope_Rec;

struct FSA_Vectors {
  int32_t nb = 0;                              // blocks 0..n + 1
  Bits cands;
  std::vector<std::vector<INS *>> seq;         // per block: its instructions in order
  std::vector<INS *> def;                      // per TN: its computation
  std::vector<Scope_Rec *> def_scope;          // per TN: where it was first met
  std::vector<int32_t> def_line;
  std::vector<Bits> transp, ant_loc, av_loc, av_in, av_out, xpp_in, xpp_out, ypp_in, ypp_out;
};
extern FSA_Vectors FSA;

// Chooses the candidates and solves the systems over OFG (built and
// checked); `exclude` holds TNs that must not be candidates. Answers
// whether any candidate is left.
bool Flow_Sensitive_Analysis(const Bits &exclude);
// The Av system over `seq` (per block) for the chosen candidates; adds to
// `stale` every candidate some instruction or block ending of `seq` reads
// where it is not available. Answers whether none is.
bool FSA_Reads_Available(const std::vector<std::vector<INS *>> &seq, Bits &stale);
// The TNs computed directly from TN t.
const std::vector<int32_t> &FSA_Users(int32_t t);
void Free_FSA();
