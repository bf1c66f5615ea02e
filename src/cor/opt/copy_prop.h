// Copy propagation on a routine's TNs (the optimiser's "GCPP"): register
// copies, plain copies and stores are the candidates. Within a block an
// operand that reads a copy's destination reads the copy's source instead,
// a copy or store that repeats one still in effect is deleted, and a copy
// of a copy becomes a direct copy of the first source; across blocks the
// copies available on every path into a block are propagated the same way.
#pragma once

#include <cstdint>

struct INS;
struct ND;
struct TN;

// Bytes the pass needs for the given counts.
int64_t Copy_Prop_Work_Space(int32_t blocks, int32_t tns);
// make_copy: direct copies become OP_COPYs; local_only: no propagation
// across blocks. Without the optimiser's flowgraph only the local pass runs.
void Glob_Copy_Prop(int make_copy, int local_only);
// A copy of `ins` with the given source tree and operands, or null when the
// operands do not suit the instruction (a literal first operand of two, a
// literal second one its immediate field cannot hold).
INS *Cor_Irb_Expr(ND *tree, const INS *ins, TN *const *ops);
