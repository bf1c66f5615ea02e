// Services of the expression parser that name scanning calls: reading an
// expression template argument, the disambiguation of a type-id, and
// decltype.
#pragma once

#include "cfe/expr/disambiguation.h"

struct il_type;
struct il_constant;
struct il_expr_node;

// Reads an expression at the current token in its own expression context,
// converted to the expected type (null: any), into the constant.
void scan_expression_argument(il_type* expected_type, il_constant* result);
// The same, unconverted, for a parameter of the pointer or member pointer
// type: an overloaded function's name gives the member of that type.
void scan_address_argument(il_type* param_type, il_constant* result);
// The expression at the current token as an expression record, marked when
// the count of class instantiations changed since the given count.
il_expr_node* scan_template_expression_operand(int instantiation_count);
// The type of decltype(...) at the current token (tokens consumed).
il_type* scan_decltype_specifier();
