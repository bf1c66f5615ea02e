// C++ functional-notation casts of scalar types: T(x), T() and T{...}.
#pragma once
struct il_type;
struct operand;
struct source_position;

// The current token is the "(" or "{" after the simple type name T (at
// type_pos); the cast is scanned to its closing token and its value left
// in result. Class and array types stop as not available yet.
void scan_functional_cast(il_type* type, const source_position* type_pos, operand* result);
