// Vector constants as trees: a VMX vector written as a constant or as a
// brace list (whose elements may be run-time values) becomes a vector built
// in registers, or a temporary filled from a read-only image and stores of
// the run-time lanes.
#pragma once

struct ND;
struct il_constant;

ND* Tran_Vector_Constant(il_constant* c);
