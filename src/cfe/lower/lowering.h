// The lowering of C++ constructs to C-level IL: the unit's driver, its
// switches and the few services the IL modules call.
#pragma once

#include <cstdint>

#include "cfe/mangle/lowering_services.h"

struct il_dynamic_init;
struct il_type;
struct il_constant;

// Set while a unit's IL is being lowered: the node makers then fold
// address-of and indirection pairs and mark lvalue results.
extern int lowering_in_progress;
// Set when the lowering module has been initialised for the run.
extern int lowering_initialized;

// il_lowering_enabled, lower_translation_unit and name_unnamed_entities
// are declared with the lowering's other services in
// cfe/mangle/lowering_services.h; lower_translation_unit is defined here.
// The first of the two switches il_lowering_enabled tests: lowering is
// suppressed outright.
int lowering_suppressed();
// Whether C99 complex arithmetic and variable-length arrays are lowered.
int c99_lowering_needed();
// Releases the clean-up record the lowering attached to an initialization
// (none exist before the lowering does).
void release_cleanup_record(il_dynamic_init* init);
// The class a pointer-to-member type points into, through its typerefs.
il_type* ptr_to_member_class_through_typerefs(const il_type* type);
// Re-makes the address constant of a string literal with a backing
// variable; until the lowering exists the constant is kept as it is.
void remake_string_literal_address(il_constant* constant);
