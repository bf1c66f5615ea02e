// Function calls and the scanning of parenthesized expression lists.
#pragma once

#include "cfe/lex/tokens.h"

struct expr_list;
struct operand;

// Options of scan_expression_list.
enum : unsigned {
  elo_named_arguments = 0x1,  // the list ends at an identifier followed by "="
  elo_empty_allowed = 0x2,    // an empty list when the closing token is current
  elo_stop_at_closing = 0x4,  // an element may not start with the closing token
};

// The comma-separated list of assignment expressions up to (not including)
// the closing token, appended to list.
void scan_expression_list(token_kind closing, unsigned options, expr_list* list);

// "(" already consumed: the arguments up to ")" (required, error 18).
void scan_call_argument_list(expr_list* list);

// Requires ")" with "," no longer a stop token (error 18).
bool require_closing_paren();

// A parenthesized list reduced to one operand by the comma rule.
void scan_argument_list_as_operand(operand* result);

// A call (result of a call expression) of a constexpr function where a
// constant is wanted: folded to its value when the constant evaluator can
// run it (true); where a constant is required, the message that stopped
// the evaluation is given at paren.
bool constexpr_call_folded(operand* result, const source_position* paren);
