// VMX vector expressions: vec_step and vector literals.
#pragma once

struct il_type;
struct operand;
struct source_position;

// After the parenthesized vector type: a parenthesized or braced list of
// elements, or (in a constant expression) a single literal.
void scan_vector_literal(il_type* vector_type, operand* result, const source_position* start);
