// The pointer-to-member operators ".*" and "->*" and calls of the member
// functions they select.
#pragma once

#include "cfe/operand/operand.h"

struct expr_list;

// ".*" or "->*" after the left operand (the current token). A member
// function selected this way is bound to the object: the result is the
// member pointer, flagged as a member reached through an object, and
// *bound_object receives the object for the call that must follow.
void scan_pm_selection(operand* left, operand* result, operand* bound_object);

// The call of a bound pointer to member function (callee) on the object.
void scan_pm_call(operand* callee, operand* object, operand* result);
