// This-adjusting thunks written as assembly text: a descriptor, the moves
// of "this" and a branch to the target, which takes every other argument
// (variable ones too) where the caller put it.
#pragma once

struct il_routine;

// Writes the thunk r and marks it translated; false for a routine that is
// no thunk or one that also converts its result (translated as usual).
bool write_thunk_text(il_routine* r);
