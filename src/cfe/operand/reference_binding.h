// Reference binding: initializing an lvalue or rvalue reference from an
// operand, directly (an lvalue of the referenced type, or one less
// qualified), or through a temporary that receives a converted copy, with
// the messages for each way a binding fails. Class referents and class
// operands (conversion functions, constructors, base-class bindings) wait
// for the class conversions.
#pragma once

struct il_type;
struct operand;

// Binds the operand (in place) to a reference of reference_type. On return
// the operand is the reference value, or with keep_lvalue the bound lvalue
// itself, or an error operand. message is the one for a failed conversion
// to a temporary (145 unless the caller has its own).
void bind_reference(operand* o, il_type* reference_type, bool keep_lvalue, unsigned conversion_flags,
                    int message);
