// Conditions, boolean results, composite types and the conditional
// operator: the type comparisons and logical operators yield, the checked
// conversion of a controlling expression, the composite pointer type of two
// operands, and the building of a conditional expression once its arms are
// converted to the result type.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

il_type* boolean_result_type();
// 1 when the operand is usable as a condition, 0 after an error.
int convert_condition_operand(operand* o);
bool scalar_types_layout_compatible(il_type* a, il_type* b);

// Permission flags of composite_pointer_type in strict C.
enum : unsigned {
  cpf_void_pointer = 0x1,
  cpf_function_pointer = 0x2,
  cpf_incomplete = 0x4,
  cpf_incomplete_object_mix = 0x8,
};
// Each answers true and the type, or false and the error type after 42.
// The common type of two pointers to members compared for equality (or
// of one and a null pointer constant): a pointer to a member of the
// derived class when the classes differ; error 42 when there is none.
bool composite_member_pointer_type(operand* left, operand* right, const source_position* pos,
                                   il_type** out_type);
bool composite_pointer_type(operand* left, operand* right, const source_position* pos,
                            unsigned permissions, il_type** out_type);
bool composite_nullptr_type(operand* left, operand* right, const source_position* pos,
                            il_type** out_type);
void convert_operands_to_composite(operand* left, il_type* composite, operand* right);

void build_conditional(operand* condition, operand* second, operand* third,
                       il_type* result_type, bool lvalue_result, bool no_temporary,
                       bool all_constant_hint, uint8_t node_flag, const source_position* pos,
                       operand* out);
