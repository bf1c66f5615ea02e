// Constant-expression checks: whether constant evaluation is wanted here,
// the report every operator makes when it is not allowed in a constant
// expression, the range checks of constant pointer arithmetic and
// subscripts, and the type-dependence tests used inside templates.
#pragma once

#include "cfe/operand/operand.h"

bool in_template_definition();
bool constexpr_evaluation_wanted();
bool in_constexpr_routine_body();

// Under the C++11 rules with constness tracked, outside unevaluated
// operands: notes the non-constant construct and, in a constant-expression
// context, issues the message as an error and answers true.
bool report_nonconstant_operation(const source_position* pos, int message);
bool report_operator_not_constant(const source_position* pos);
bool check_nonconstant_construct(operand* o, il_type* type, int message,
                                 const source_position* pos);
bool try_constexpr_call(const source_position* pos, il_expr_node* call, operand* result);

bool address_constant_array(const il_constant* c, il_type** out_array_type);
// Answers true when nothing is wrong; otherwise the message to give.
bool check_constant_pointer_arithmetic(il_expr_node* node, bool* out_one_past_end,
                                       int* out_message);

bool node_type_is_dependent(const il_expr_node* node);
bool operand_type_is_dependent(const operand* o);
