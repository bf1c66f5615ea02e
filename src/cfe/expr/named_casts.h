// The C++ named casts: static_cast, const_cast and reinterpret_cast
// (dynamic_cast and safe_cast stop).
#pragma once

struct il_type;
struct operand;
struct source_position;

// At the cast keyword: the whole cast expression into result.
void scan_named_cast(operand* result);

// The class and reference conversions of a C-style or functional cast (as
// static_cast makes them, else by reinterpreting an lvalue); true when the
// cast was one of those (the operand is converted, or an error operand).
bool convert_class_or_reference_cast(il_type* target, operand* o, const source_position* pos);
