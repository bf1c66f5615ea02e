// Local optimisation of a routine's ACIR, block by block, as the global
// optimiser runs it: value numbers within a block find an instruction
// that computes again the value its result TN still holds, and delete it.
// Stores and calls take away the numbers of the memory TNs they may change.
#pragma once

struct BB;

void Local_Optimize_PU();
// Answers how many instructions of the block were deleted. Within the
// global optimiser (in_optimizer) the registers calls preserve keep their
// values across a call.
int Local_Optimize_BB(BB *bb, bool in_optimizer = false);
