// Assignments, the comma operator and the test of tokens that start an
// expression.
#pragma once

#include "cfe/lex/tokens.h"

struct operand;
struct il_type;

// A simple assignment of right to left, built into result (also used by
// range-based for and operator overloading).
void do_simple_assignment(operand* left, operand* right, const source_position* op_pos,
                          operand* result);
// An assignment to an object of class type: the operator= the class's
// overload resolution picks (a trivial copy assignment is a bitwise copy,
// any other a call; qualified: a call that does not dispatch virtually,
// as an implicit assignment operator calls its bases').
void assign_class_object(operand* left, operand* right, const source_position* op_pos, bool qualified,
                         operand* result);
// Microsoft C compatibility: "(void)0" assigned to a pointer is a null
// pointer (warning 145).
void accept_void_null_for_pointer(operand* o, il_type* target);
// C++: an assignment, a compound assignment or a prefix increment
// designates its left operand; the built operation in result becomes an
// lvalue of that operand's type.
void make_assignment_result_lvalue(operand* result, il_type* target_type);
// Whether a token can begin an expression.
bool token_starts_expression(token_kind kind);
