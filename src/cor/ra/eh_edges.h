// Exception-region branch blocks around register allocation. A call that
// may throw inside a region ends its block in a VARGOTO on the stack-pointer
// TN: first successor the normal continuation, second the landing pad.
// Control may leave at the call, so the allocators must see the call as the
// block's last real instruction, and spill or reload code for the normal
// edge needs a block of its own.
#pragma once

struct BB;

// Whether the block is an exception-region branch.
bool Is_EH_Branch_BB(const BB *bb);
// Gives every normal continuation that has other predecessors an empty
// GOTO block of its own; 1 when a block was inserted.
int Split_EH_Edges();
// Sinks the instructions after the call of each exception-region branch
// block that are not part of its call sequence into the successors where
// their results are live (or deletes them when dead). Before allocation
// (after_allocation false) only when the optimiser keeps global liveness.
void Repair_EH_Live_In(bool after_allocation);
