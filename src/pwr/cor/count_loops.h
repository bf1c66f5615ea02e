// Count-register loops: a loop that is a run of blocks closed by a
// conditional branch back to its first block, counting a variable by a
// constant step towards an invariant bound, gets its trip count computed
// once before it; its closing test becomes "decrement the count register
// and branch while it is not zero" (bdnz).  Run by global TN discovery on
// the ACIR blocks, before registers are assigned.
#pragma once

// Needs the flow graph of global TN discovery (Find_Globals) to be current.
void Count_Register_Loops();
