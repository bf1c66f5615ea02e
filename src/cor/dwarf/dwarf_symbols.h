// Symbol DIEs: routines, variables, formal parameters and labels.
#pragma once

struct ST;

// The DIEs of the routine's formal parameters (and "..." for a variadic
// routine), in parameter order.
void Dw_Formal_DIEs(ST *routine);
