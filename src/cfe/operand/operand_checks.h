// Operand checks: operators require operands of certain type categories or
// modifiable lvalues. Each check reports a failing operand with the message
// that fits the language mode, makes it an error operand and answers false;
// an operand that is already in error fails silently.
#pragma once

#include "cfe/operand/operand.h"

int integral_message();
int integral_or_unscoped_enum_message();
int arithmetic_message();
int scalar_message();

bool require_integral_operand(operand* o);
bool require_integral_or_fixed_point_operand(operand* o);
bool require_arithmetic_operand(operand* o);
bool require_scalar_operand(operand* o);
bool require_pointer_operand(operand* o, int message);
bool require_object_pointer_operand(operand* o, int message);
bool require_function_pointer_operand(operand* o);
// True when the operand may be modified (the operation goes on).
bool require_modifiable_lvalue(operand* o);
// The GNU rules that let casts, conditionals and commas be lvalues.
bool gnu_lvalue_operand(operand* o);
// 2 when the rule does not apply.
int microsoft_class_prvalue_as_lvalue(operand* o);
