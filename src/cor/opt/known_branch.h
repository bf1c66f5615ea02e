// Removal of conditional branches whose outcome the paths reaching them
// already decide: tests of a TN against zero, and (range_analysis) tests
// of a TN against a constant decided by the relations to constants the
// paths establish (path-known values).
#pragma once

struct BB;
struct TN;

// Works on the current routine; repeats until a pass changes nothing.
void Simplify_Known_Branches();

// Whether the TN is known to be zero (0), known to be non-zero (1) or not
// known (-1) where the block tests it, at its end.  The edge lists of
// Build_CFG_Edges must be current; the answers are remembered per block
// until Forget_Zero_Knowledge.
int Zero_Known_On_Entry(const TN *tn, const BB *bb);
void Forget_Zero_Knowledge();

// Path-known values (control range above 0; called by Compress_BBs through
// CFG_Env): a forward analysis of the relations of TNs to integer
// constants known at each block's end. A test it decides becomes a GOTO.
// Runs once per routine unless range is 3. Answers 1 when it turned a
// test into a GOTO.
int range_analysis();
