// Operators on VMX vectors: arithmetic, shifts, bitwise operators and the
// all-elements comparisons by element type, the expansions of what the
// vector unit lacks (32-bit multiply, divide under fast math), and the step
// vectors of increments.
#pragma once

struct ND;
struct TY;

ND* vector_binary_operation(int code, ND* left, ND* right);
TY* common_vector_ty(TY* right, TY* left);
int vector_infix_opcode(int code, TY* vector_ty);
ND* expand_vector_operation(TY* vector_ty, int code, ND* a, ND* b);
ND* vector_step(int sign, TY* vector_ty);
