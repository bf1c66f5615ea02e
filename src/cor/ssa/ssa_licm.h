// Loop-invariant code motion on the SSA graph: an operation of a loop
// whose operands come from outside it is computed once in the preheader
// of the outermost loop it is invariant in, and its users read that.
#pragma once

void loop_invariant_code_motion();

// A division or remainder by a literal inside a loop reads the magic
// number it multiplies by from a register loaded once in the preheader
// of the outermost loop around it (its third operand), not loaded again
// on every trip.
void divisor_magic_before_loops();
