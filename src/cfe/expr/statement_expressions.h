// GNU statement expressions and C99 compound literals.
#pragma once

struct il_type;
struct operand;
struct source_position;

// At the "{" after "(" (whose position is given).
void scan_statement_expression(operand* result, const source_position* paren);
// At the "{" after a parenthesized type. object_wanted: the caller needs
// the literal as an object (the operand of "&").
void scan_compound_literal(il_type* type, const source_position* paren,
                           const source_position* type_pos, operand* result,
                           bool object_wanted = false);
