// The expression parser's part of an expression context: what the scanner
// and its handlers keep per context (operands scanned in advance, the
// nesting that decides whether ">" ends a template argument, the marks of
// the operand being scanned). The context record holds one of these; it is
// cleared when the context is pushed, and the parser copies what an inner
// context must see itself.
#pragma once

#include <cstdint>

struct expr_list_element;

struct expr_parser_state {
  // Operands scanned before the scanner is asked for them (a parenthesized
  // initializer read before it was known to be one, the arguments of a call
  // under re-analysis); the scanner hands them out in order.
  expr_list_element* prescanned_first;
  expr_list_element* prescanned_last;
  // The lambda whose body is being scanned, and the class's pending
  // member-initializer record of an initializer context.
  void* lambda_record;
  void* member_init_link;
  // Open parentheses, brackets and braces inside this context: ">" ends a
  // template argument only at depth 0.
  uint32_t paren_depth;
  uint8_t in_template_argument_list;
  // The operand is the outermost call of a decltype operand.
  uint8_t decltype_call;
  // An ordinary context pushed for an operand of a constant expression
  // (GNU relaxation): folded to a constant when the operand is done.
  uint8_t inside_constant_expression;
  uint8_t scanning_call_arguments;
  uint8_t initializer_context;
  uint8_t member_initializer_context;
  uint8_t pack_expansion_seen;
  uint8_t record_constant_variable_uses;
  // A default argument is being scanned (inherited by inner contexts).
  uint8_t in_default_argument;
};
