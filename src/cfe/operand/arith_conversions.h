// Arithmetic conversions and promotions: the result type of arithmetic on
// two operands (the usual arithmetic conversions), the promoted type of an
// integer operand with the width rule of bit-fields, the default argument
// promotions of an argument passed to an ellipsis, the operator selection
// of C99 complex and imaginary operands, and vector result types.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

// 3 stands for an operand that is not floating.
int float_rank(int left_float_kind, int right_float_kind);
il_type* usual_arithmetic_conversions(const operand* left, il_type* left_type,
                                      const operand* right, il_type* right_type);
il_type* usual_arithmetic_conversion_type(const operand* left, const operand* right);
il_type* usual_arithmetic_conversion_of_types(il_type* left, il_type* right);
il_type* vector_composite_type(il_type* a, il_type* b);
// The field a node selects with "." or "->" when it is a bit-field.
il_field* node_bit_field(const il_expr_node* node);
il_type* bit_field_promotion_type(const il_expr_node* node);
il_type* promoted_operand_type(const operand* o);
void promote_operand(operand* o);
void check_nonlvalue_array_argument(operand* o);
void prepare_ellipsis_argument(operand* o, bool cpp_argument);
void convert_operand_float_kind(int float_kind, operand* o);
// Answers true when it selected an operator (and converted the operands);
// otherwise out_operator is eok_last.
bool select_complex_operator(int token, operand* left, operand* right, il_type** out_type,
                             uint8_t* out_operator, int* out_float_kind);
bool vector_operand_result_type(operand* o, il_type* other, bool operand_is_right,
                                il_type** out_type);
void check_scoped_enum_operands(operand* left, operand* right, il_type** out_type);
