// Overload resolution of operators: an operator expression with a class
// (or, where the dialect overloads them, an enumeration) operand becomes a
// call of the best operator function, member or non-member, unless a
// built-in operator fits as well or better; then the operands come back
// (converted for the built-in operator where a class operand needed a
// conversion) and the caller applies the built-in operator.
#pragma once

#include "cfe/diag/line_map.h"

struct operand;
struct expr_list;

// Operator kinds are those of operator_name_texts (1 new ... 45 >?).
enum : int {
  onk_plus = 5, onk_minus = 6, onk_star = 7, onk_divide = 8, onk_remainder = 9, onk_excl_or = 10,
  onk_ampersand = 11, onk_or = 12, onk_compl = 13, onk_not = 14, onk_assign = 15, onk_lt = 16,
  onk_gt = 17, onk_plus_assign = 18, onk_minus_assign = 19, onk_times_assign = 20,
  onk_divide_assign = 21, onk_remainder_assign = 22, onk_excl_or_assign = 23, onk_and_assign = 24,
  onk_or_assign = 25, onk_shift_left = 26, onk_shift_right = 27, onk_shift_right_assign = 28,
  onk_shift_left_assign = 29, onk_eq = 30, onk_ne = 31, onk_le = 32, onk_ge = 33, onk_and_and = 34,
  onk_or_or = 35, onk_plus_plus = 36, onk_minus_minus = 37, onk_comma = 38, onk_arrow_star = 39,
  onk_arrow = 40, onk_call = 41, onk_subscript = 42, onk_question = 43,
};

// Flags of a request.
enum : unsigned {
  oof_unary = 0x01,         // one operand (prefix operators)
  oof_members_only = 0x02,  // assignment, call, subscript, arrow
  oof_no_builtins = 0x04,   // no built-in candidates
  oof_quiet = 0x08,         // no match: the caller applies the built-in operator
  oof_postfix = 0x10,       // postfix ++/--: the second operand is the int dummy
};

// Whether either operand asks for operator overload resolution.
bool operands_may_overload(const operand* first, const operand* second);

// Resolves the operator for the operands (second null for a unary
// operator). Answers true when the expression was handled: result then
// holds the call of the chosen operator function or an error operand.
// Otherwise the caller applies the built-in operator to the operands.
bool resolve_operator_overload(int op, unsigned flags, operand* first, operand* second,
                               const source_position* pos, operand* result);

// The function-call operator of a class object: the arguments (consumed)
// go to the best operator() of the object's class. Answers false when the
// class declares none (the caller reports what it reports for a
// non-function).
bool resolve_call_operator(operand* object, expr_list* arguments, const source_position* pos,
                           operand* result);

// Whether the type belongs to the category a built-in candidate's letter
// names.
struct il_type;
bool builtin_letter_accepts(il_type* t, char letter);
// The parameter type of the built-in candidate that takes a value of the
// type for the letter (an enumeration or a small integer: its promoted
// type), and (*rank) the rank of that conversion; null when every value
// meets the same parameter (ptrdiff_t, bool).
il_type* builtin_letter_parameter(il_type* t, char letter, int* rank);
