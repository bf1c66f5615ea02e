// Constant values of variables and rvalues of lvalues: when the value of a
// variable may take part in a constant expression and what it is, operands
// that name variables, and the rvalue of an lvalue node, folded to a
// constant wherever the lvalue designates a value known at compile time.
#pragma once

#include "cfe/operand/operand.h"

struct il_variable;

bool operand_variable(const operand* o, il_variable** out);
bool variable_constant_is_usable(const il_variable* v);
// The variable's constant value, or none. In C only with also_in_c.
// An automatic constexpr array (or an array member of a constexpr
// object): its elements are constants (C++11) though its address is not.
bool is_automatic_constant_array(const il_expr_node* node);
il_constant* get_variable_constant_value_ex(il_variable* v, bool copy, bool intern,
                                            bool also_in_c);
il_constant* get_variable_constant_value(il_variable* v);
il_constant* variable_node_constant_value(il_expr_node* node, bool copy, il_variable** out);
il_constant* operand_variable_constant_value(operand* o);
void make_variable_operand(il_variable* v, const source_position* pos, operand* out,
                           pending_use* uses);
void make_variable_constant_operand(const il_constant* c, il_variable* v, operand* out);

// The rvalue of an lvalue node. With is_constant given the node is folded
// where possible: then *is_constant is set, out holds the constant and the
// result is none. Otherwise the node itself becomes the rvalue.
il_expr_node* rvalue_of_lvalue_node(il_expr_node* node, int* is_constant, il_constant* out,
                                    const source_position* pos);
// The same inside a fresh expression context (evaluated, or constant).
il_expr_node* rvalue_of_lvalue_node_in_context(il_expr_node* node, int* is_constant,
                                               il_constant* out, const source_position* pos,
                                               bool constant_context);
bool fold_string_literal_subscript(const il_constant* pointer, const il_constant* index,
                                   il_constant* out);
