// Questions about the TNs a block uses and defines, asked by block
// reordering and the register allocators.
#pragma once

struct BB;
struct INSCH;
struct TN;

// The block's exit (compared TNs, switch selector, return TNs, loop
// variable) uses the TN.
bool BB_Exit_Uses_TN(const BB *bb, const TN *tn);
// The last link of the block whose instruction defines the TN, or null.
INSCH *BB_Find_TN_Entry(const BB *bb, const TN *tn);
// An instruction of the block uses the TN before any defines it, or none
// defines it and the exit uses it.
bool BB_Reads_TN_Before_Def(const BB *bb, const TN *tn);
