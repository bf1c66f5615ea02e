// Symbol DIEs: routines, variables, formal parameters and labels.
#pragma once

#include <cstdint>

struct ST;

// The DIEs of the routine's formal parameters (and "..." for a variadic
// routine), in parameter order.
void Dw_Formal_DIEs(ST *routine);

// Inlined calls.  The reference to the abstract instance of an inlined
// routine (written into the current unit by Dw_Abstract_Instance_DIEs).
void Dw_Abstract_Origin_Ref(const ST *routine);
// The concrete formal parameters of a call of the routine inlined into the
// scope: the caller's copies, in parameter order.
void Dw_Inlined_Formal_DIEs(const ST *routine, int32_t scope);
// The abstract instances the current unit's inlined calls refer to and
// that it does not hold yet: the routine, its formals and its locals.
void Dw_Abstract_Instance_DIEs();
void Reset_Abstract_Instances();
