// Services of the IL lowering that the end of a translation unit calls.
#pragma once

// Whether the front end lowers C++ constructs to C-level IL.
bool il_lowering_enabled();
// Lowers the unit's IL (or only its C99 complex and variable-length-array
// parts when lowering is off).
void lower_translation_unit(int file_scope_region);
// Gives external names to unnamed and local entities.
void name_unnamed_entities(int mode);
