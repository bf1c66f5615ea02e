// Address constants from expressions: the address of the object an lvalue
// expression designates (&x, &a[3], &s.m, p->m, (T*)&x, a string literal)
// and the value of an rvalue expression of pointer or scalar type. Failure
// is silent: the caller keeps the expression.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"

struct constant_evaluation_context;

// Options of the folders.
enum : unsigned {
  afo_automatic_as_static = 0x01,  // the address of an automatic variable folds
  afo_pointer_operand = 0x02,      // set on the pointer operand of -> and ->*
  afo_marked = 0x04,               // the node is marked for the evaluator
  afo_mark_address_taken = 0x08,   // a routine whose address is folded is marked
};

// Answer 1 on success with the result filled.
int fold_lvalue_to_address_constant(il_expr_node* e, il_constant* result, unsigned options);
int fold_lvalue_to_address_constant_full(il_expr_node* e, il_constant* result, unsigned options,
                                         constant_evaluation_context* ctx, int* dependent);
int fold_expression_to_constant(il_expr_node* e, il_constant* result, unsigned options);
int fold_expression_to_constant_full(il_expr_node* e, il_constant* result, unsigned options,
                                     constant_evaluation_context* ctx, int* dependent);

int fold_subscript_address(constant_evaluation_context* ctx, il_expr_node* e, il_constant* result,
                           unsigned options, int* dependent);
void fold_routine_address(unsigned options, il_routine* routine, int* dependent, il_constant* result);
int add_member_offset_to_address(il_constant* result, const il_constant* address, const il_field* member,
                                 il_type* access_type);

int is_string_literal_address_constant(const il_constant* c, il_constant** string);
int expr_is_string_literal_address(const il_expr_node* e, il_constant** string);

// The class a field is a member of; the unnamed member of the enclosing
// class that holds an unnamed class.
il_type* class_of_field(const il_field* f);
const il_field* holder_of_unnamed_class(const il_type* unnamed);

// The field a data-member pointer constant designates; null for a null
// pointer, a member-function pointer or another constant.
const il_field* data_member_of_pointer(const il_constant* pm);

// Whether the evaluator must handle a subexpression.
inline bool expr_marked_for_evaluator(const il_expr_node* e) { return (e->bytes4[0] & 0x03) != 0; }

// Parameter bindings while a constant evaluation binds parameters.
void push_parameter_binding(il_constant* value, const il_variable* parameter);
void pop_parameter_binding();
int bound_parameter_value(const il_expr_node* param_ref, il_constant* result);
