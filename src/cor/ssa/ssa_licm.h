// Loop-invariant code motion on the SSA graph: an operation of a loop
// whose operands come from outside it is computed once in the preheader
// of the outermost loop it is invariant in, and its users read that.
#pragma once

void loop_invariant_code_motion();
