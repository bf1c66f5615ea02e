// The known-value clean-up of a block just before it is written: the
// values immediate instructions leave in registers, followed through the
// block, remove `ori`s that change nothing, fold a needless clear and add
// into one immediate load, turn indexed loads and stores with a small
// known index into their displacement forms, and delete immediate loads
// whose value is overwritten before anything reads it.
#pragma once

struct BB;
struct CGINS;

// Rewrites the block's instruction list in place.
void REMOVE_USELESS_ORU(BB *bb);

// The earlier instruction of the block that needlessly cleared register
// row `reg` before `at` (an `addis` from r0 with a zero field), or null.
CGINS *Find_Needless_Clear(BB *bb, CGINS *at, int reg);

// Whether the pass runs for the current routine (an optimising compile,
// not turned off by its debug flag).
bool Known_Value_Cleanup_Wanted();
