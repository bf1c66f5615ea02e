// Calls of known library routines replaced by inline code.
#pragma once

// One step of a round: every call whose callee is a named routine the
// optimiser knows, and whose replacement the controls allow, becomes the
// instructions that compute the same result.
void builtin_functions();
