// Building operations: once the operands of an operator are checked and
// converted, the operation is folded to a constant (both operands constant
// and folding wanted) or built as an operation node. Also the operation
// kind of each binary operator token, the finishing of operands before
// they are used as values, and casts.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

// The operation kind of a binary operator token for a left operand type
// (pointer forms for a pointer); the token itself when it has none.
int binary_operator_kind_for_token(il_type* left_type, int token);

void finish_designator(unsigned conversion_flags, operand* o, bool apply);
void finish_designator_and_convert(unsigned conversion_flags, operand* o);
void finish_operand(operand* o, bool keep_function, bool evaluated);
void finish_operand_value(operand* o);

void make_unary_operation_operand(uint8_t op, il_type* type, operand* o, operand* out);
void make_binary_operation_operand(uint8_t op, il_type* type, operand* left, operand* right,
                                   bool lvalue, operand* out);
void make_conditional_operand(operand* condition, operand* second, operand* third,
                              il_type* type, bool lvalue, uint8_t node_flag, operand* out);

// The operands in the Part's order: right first. With no_fold the
// operation is never folded.
void build_binary_operation(operand* right, operand* left, uint8_t op, il_type* result_type,
                            bool no_fold, operand* out, const source_position* pos,
                            const source_position* second_pos);
void build_binary_operation_simple(operand* right, operand* left, uint8_t op,
                                   il_type* result_type, operand* out,
                                   const source_position* pos);
void build_unary_operation(uint8_t op, operand* o, il_type* result_type,
                           const source_position* pos, operand* out);

// Cast kinds passed by the parser: 0 a user-defined conversion, 2, 4 and 5
// the cast forms, 7 dynamic_cast.
void make_cast_operand(il_type* target, operand* o, int cast_kind, bool is_explicit);
