// Small routines the expression handlers and the declaration parser share:
// the operator stop test of the scanner, detaching the expression-context
// chain around operands that start a chain of their own, the contexts of
// entity initializers, operands scanned in advance, and the check of
// expressions whose value is discarded.
#pragma once

#include <cstdint>

#include "cfe/lex/tokens.h"

struct expr_context;
struct expr_list_element;
struct operand;
struct pending_use;

// The precedence level of an operator token that may follow an operand,
// or 0 when the token is no such operator.
int operator_precedence(token_kind kind);
// True when the expression must end before the token.
bool expression_ends_at(token_kind kind, int min_precedence, unsigned flags);

// The chain of expression contexts, saved and emptied, then put back.
struct detached_context {
  expr_context* chain;
};
void detach_expr_context(detached_context* saved);
void reattach_expr_context(const detached_context* saved);
// After a push: takes the inheritable settings from a detached chain.
void inherit_context_settings(const detached_context* saved);

// Operands scanned in advance, handed out by the scanner in order.
void set_prescanned_operands(expr_list_element* first, expr_list_element* last);
bool prescanned_operands_pending();
// Takes the next one into result; false when there is none.
bool take_prescanned_operand(operand* result);


// The conversions of a value that is not used; with no_volatile_read a
// volatile lvalue is not read.
void discarded_value_conversion(operand* o, bool no_volatile_read);
bool reads_volatile_lvalue(const operand* o);
// Applies them and warns (175) when the expression has no effect, and
// (1749) when it is a call whose result is to be used.
void check_discarded_value(operand* o);
// Warning 1749 at position when node is a call of a routine whose type is
// marked warn_unused_result (GNU modes).
struct il_expr_node;
struct source_position;
void warn_if_call_result_unused(const il_expr_node* node, const source_position* position);

// The routine whose body is being parsed, or null.
struct il_routine;
il_routine* current_function_routine();

// Whether a default argument is being scanned.
bool expr_context_in_default_argument();

// Raises and lowers the nesting count of the current context that the ">"
// rule of template arguments reads.
void raise_context_paren_depth();
void lower_context_paren_depth();
