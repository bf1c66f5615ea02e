// Vector constants as trees: a VMX vector written as a constant or as a
// brace list (whose elements may be run-time values) becomes a vector built
// in registers, or a temporary filled from a read-only image and stores of
// the run-time lanes.
#pragma once

#include <cstdint>

struct ND;
struct TY;
struct il_constant;

ND* Tran_Vector_Constant(il_constant* c);
// The lane at a byte offset of a vector temporary, as an lvalue of the lane TY.
ND* vector_lane(ND* temp, int32_t offset, TY* lane);
