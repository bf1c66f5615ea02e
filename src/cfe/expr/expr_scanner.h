// The expression scanner: the one routine through which every expression
// is read. It hands the prefix part of an expression to the handler that
// owns it and extends the operand with postfix and binary operators for as
// long as they bind more tightly than the caller's precedence level.
#pragma once

#include <cstdint>

struct operand;

// Option bits of scan_expression_token (the whole word is also handed to
// the handlers that take it).
enum : unsigned {
  sef_comma_ends = 0x1,            // an element of a comma-separated list
  sef_float_literal_ok = 0x2,      // a floating literal that is the whole operand of a cast
  sef_address_operand = 0x4,       // the operand of "&"
  sef_paren_consumed = 0x8,        // "(" already read: a parenthesized operand
  sef_bound_member_ok = 0x10,      // a bound member function may be the result
  sef_keep_property = 0x20,        // a property operand is returned unread
  sef_extension_consumed = 0x40,   // the caller read "__extension__"
  sef_address_operand_2 = 0x80,    // the operand of "&" (second mark)
  sef_pack_element = 0x200,        // handed to the address-of handler; list elements in a pack
};

// Precedence levels; higher binds more tightly.
enum : int {
  prec_whole = 0,
  prec_comma = 1,
  prec_assignment = 2,
  prec_conditional = 3,
  prec_logical_or = 4,
  prec_logical_and = 5,
  prec_bitwise_or = 6,
  prec_bitwise_xor = 7,
  prec_bitwise_and = 8,
  prec_min_max = 9,
  prec_equality = 10,
  prec_relational = 11,
  prec_shift = 12,
  prec_additive = 13,
  prec_multiplicative = 14,
  prec_pm = 15,
  prec_cast = 16,
  prec_unary = 17,
  prec_postfix = 18,
};

// Scans one expression at the current token and leaves the first token
// after it current. The outcome is in result (an error operand after any
// error); with sef_bound_member_ok the object of a bound member function
// goes to bound_object (which may be null otherwise).
void scan_expression_token(operand* result, operand* bound_object, int min_precedence,
                           unsigned flags);

// Old C: "x + = 1" is an addition assignment. When the current token is a
// binary operator with a compound form and "=" follows, both become the
// compound-assignment token.
void merge_spaced_compound_assignment();

// Marks the result as written under "__extension__".
void mark_extension_expression(operand* result);
