// The vector intrinsics as the front end sees them: each row's typed
// variants are one overload set under the row's name, in C as in C++,
// declared only when the vector unit is on.
#pragma once

#include <cstdint>

struct identifier_entry;
struct il_routine;
struct expr_list_element;
struct source_position;
struct Intrinsic_Variant;

// The identifier flag of a name declared on its first use in the source:
// the scanner then calls declare_intrinsic_on_first_use.
constexpr std::uint8_t idf_declared_on_first_use = 0x02;

// Marks the names of the vector intrinsic rows for the unit (when the
// vector unit is on): each row's variants are declared on the name's first
// use, which keeps units that use few of them small and fast.
void adjust_intrinsic_variants();
// Declares the variants of the row a marked name names, at file scope as at
// the start of the unit, and clears the mark.
void declare_intrinsic_on_first_use(identifier_entry* id);
// The variant a routine entry declares, or null for any other routine.
const Intrinsic_Variant* intrinsic_variant_of(const il_routine* routine);
// Checks the arguments of a call of a variant: integer parameters take
// integers, literal ones integer constant expressions; false after an
// error.
bool check_intrinsic_literal_arguments(const il_routine* routine, const expr_list_element* arguments,
                                       const source_position* pos);
