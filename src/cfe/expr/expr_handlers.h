// The handlers the expression scanner dispatches to, one line per
// construct. Prefix handlers start at the construct's first token; postfix
// and binary handlers receive a copy of the operand before the operator
// (the operator token current) and build the result. Every handler
// consumes its own tokens and leaves an error operand after an error.
#pragma once

struct operand;

// Identifiers (identifier_operands.cpp).
void scan_identifier_operand(operand* result, unsigned flags, operand* bound_object);

// Literals and function names (function_names.cpp).
void scan_string_literal_operand(operand* result);
void scan_function_name_operand(operand* result);
void scan_lprefix_operand(operand* result);

// Unary and increment operators (unary_operators.cpp).
void scan_prefix_incr_decr(operand* result);
void scan_postfix_incr_decr(operand* operand_before, operand* result);
void scan_address_of(operand* result, unsigned flags);
void scan_indirection(operand* result);
void scan_arithmetic_unary(operand* result);
void scan_label_address(operand* result);

// Binary operators (binary_operators.cpp).
void scan_multiplicative_operator(operand* left, operand* result);
void scan_additive_operator(operand* left, operand* result);
void scan_shift_operator(operand* left, operand* result);
void scan_relational_operator(operand* left, operand* result);
void scan_equality_operator(operand* left, operand* result);
void scan_min_max_operator(operand* left, operand* result);
void scan_bitwise_operator(operand* left, operand* result);
void scan_logical_operator(operand* left, operand* result);

// Assignments, comma and throw (assignment_operators.cpp). The assignment
// handlers report a braced right operand through braced.
void scan_assignment_operator(operand* left, operand* result, bool* braced);
void scan_compound_assignment(operand* left, operand* result, bool* braced);
void scan_comma_operator(operand* left, operand* result);
void scan_throw_expression(operand* result);

// The conditional operator (conditional_operator.cpp).
void scan_conditional_operator(operand* condition, operand* result);

// Postfix operators (call_expressions.cpp, subscripts.cpp, member_selection.cpp).
void scan_call_expression(operand* callee, operand* result, operand* bound_object);
void scan_subscript(operand* subscripted, operand* result, bool offsetof_designator);
void scan_member_selection(operand* bound_object, operand* object, bool member_designator,
                           operand* result);

// Parentheses, casts, compound literals, statement expressions
// (parenthesized.cpp, statement_expressions.cpp).
// A member function bound to an object inside the parentheses ("(o.*pf)")
// hands its object to bound_object when one is given.
void scan_parenthesized_operand(operand* result, int min_precedence, unsigned flags,
                                operand* bound_object = nullptr);

// dynamic_cast and typeid (dynamic_cast.cpp, typeid.cpp).
void scan_dynamic_cast(operand* result);
void scan_typeid(operand* result);
// "[": a lambda expression (its closure object).
void scan_lambda_expression(operand* result);

// sizeof, alignof, offsetof (size_queries.cpp).
void scan_sizeof(operand* result);
void scan_alignof(operand* result);
void scan_offsetof(operand* result);

// Complex parts and __INTADDR__ (complex_parts.cpp).
void scan_complex_part(operand* result);
void scan_intaddr(operand* result);

// Variable arguments (builtin_calls.cpp): the keyword forms have no callee.
void scan_va_start(operand* result, operand* callee, bool single_operand);
void scan_va_arg(operand* result, operand* callee);
void scan_va_end(operand* result, operand* callee);
void scan_va_copy(operand* result, operand* callee);

// Type operators, traits and generic selection (type_operators.cpp,
// type_traits.cpp, generic_selection.cpp).
void scan_builtin_complex(operand* result);
void scan_types_compatible_p(operand* result);
void scan_type_trait(operand* result);
void scan_generic_selection(operand* result);
void scan_type_generic_call(operand* result);
void scan_assume(operand* result);
void scan_noop(operand* result);
void scan_noexcept(operand* result);

// VMX (vector_expressions.cpp).
void scan_vec_step(operand* result);
