// Type operators that the declaration parser reads where a type specifier
// is expected.
#pragma once

struct il_type;
struct operand;

// At "__typeof__" (or "typeof"): the type of the parenthesized type-id or
// expression, or the error type.
il_type* scan_typeof();

// At "__underlying_type": the integer type under the parenthesized
// enumeration type, as a typeref that records its form, or the error type.
il_type* scan_underlying_type();

// At "decltype": the type of the parenthesized expression (the declared
// type of an unparenthesized name or member access; a reference for an
// lvalue or xvalue otherwise), as a typeref that records its form, or the
// error type.
il_type* scan_decltype();
// The type decltype gives the operand that starts at the current token
// (the token after the operand is current afterwards).
il_type* scan_decltype_operand();
// The type decltype gives a scanned operand (the declared type of an
// unparenthesized name or member access, else a reference for an lvalue
// or xvalue), also for a "decltype(auto)" initializer; the error type for
// an error operand.
il_type* decltype_of_operand(operand* o);
// Reads the unevaluated expression that starts at the current token (a
// call in a template's signature whose callee and arguments depend on no
// parameter, or an operator over operands that depend on none): the
// function it calls (an operator function too), or null for any other
// expression.
struct il_routine;
il_routine* scan_called_routine_of_operand();
