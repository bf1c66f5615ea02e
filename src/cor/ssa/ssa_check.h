// Consistency checks of the SSA graph against its ACIR and against an
// independent reaching-definitions data flow over the ACIR: every use's
// kid must stand for exactly the definitions that reach the use. A
// failure is an internal error naming the step that left it.
#pragma once

// Checks the graph; `after` names the step just run. Routines too large
// for the bit-vector data flow are checked for structure only.
void verify_ssa(const char *after);
