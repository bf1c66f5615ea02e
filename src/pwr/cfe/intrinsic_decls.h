// The vector intrinsics as the front end sees them: each row's typed
// variants are one overload set under the row's name, in C as in C++,
// declared only when the vector unit is on.
#pragma once

struct il_routine;
struct expr_list_element;
struct source_position;
struct Intrinsic_Variant;

// Declares the variants of every vector intrinsic row for the unit.
void adjust_intrinsic_variants();
// The variant a routine entry declares, or null for any other routine.
const Intrinsic_Variant* intrinsic_variant_of(const il_routine* routine);
// Checks the arguments of a call of a variant: integer parameters take
// integers, literal ones integer constant expressions; false after an
// error.
bool check_intrinsic_literal_arguments(const il_routine* routine, const expr_list_element* arguments,
                                       const source_position* pos);
