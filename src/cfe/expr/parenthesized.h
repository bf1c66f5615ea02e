// Casts: the checks of a cast's type, the scan of its operand and the
// conversion of a C-style cast.
#pragma once

struct il_type;
struct operand;
struct source_position;

// True when the cast type is unusable; may replace it (by the error type,
// a pointer type, or the type without top-level qualifiers).
bool check_cast_type(const source_position* pos, il_type** type, bool top_level_qualifiers,
                     bool array_cast, bool unknown_bound);
// The operand of a cast: a unary expression after "(T)"; the _at form
// scans from the given precedence (an assignment expression inside a
// functional cast's "T(...)").
void scan_cast_operand(unsigned flags, operand* o, il_type* cast_type);
void scan_cast_operand_at(unsigned flags, operand* o, il_type* cast_type, int min_precedence);
// Converts the operand in place to the type of a C-style cast.
void convert_for_c_style_cast(il_type* target, operand* o, const source_position* cast_pos,
                              const source_position* type_pos);
// The cast of an operand to void.
void make_void_cast(operand* o);
// The cast rules of constant expressions: an integral constant context
// reports a cast to a non-integral type or a non-arithmetic operand
// (184/852, 32/850), a constant expression one a non-scalar cast
// (185/853). False when an error was given.
bool check_cast_in_constant_expression(operand* o, il_type* target, const source_position* pos);
