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

// GNU C gives a bit-field wider than int and narrower than long long an
// integer type of its own width, so arithmetic on its values wraps at that
// width (`s.u40 + 1` is 0 when the field holds 2^40 - 1) and an operand
// converted to it wraps too (`s.u40 == -1` is then true). The values are
// computed in long long; these wrap them.
// The width an operation of the operands (right null for a unary one)
// wraps at: an unsigned such type wins over int and narrower types and
// loses to long long; 0 when none wins.
int operation_wrap_width(const operand* left, const operand* right);
// An operand converted to the operation's type: a signed one wraps.
void wrap_converted_operand(operand* o, bool was_signed, int width);
// The operation's result: wrapped when it may carry past the width, and
// marked as a value of that width either way.
void wrap_operation_result(operand* result, int width, bool may_carry);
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
