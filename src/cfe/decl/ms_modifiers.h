// Microsoft declaration modifiers on class and enum heads, the DLL
// attributes of declarations, "__w64", and the C++/CLI top-level
// visibility of type definitions.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"
#include "cfe/il/il_code.h"

struct il_type;

// Reads __declspec groups, __near/__far and the inheritance-model keywords
// between a class or enum key and the name.
void scan_class_head_modifiers(il_attribute** list, class_modifier_record* record, bool for_enum);
// Sets dllimport (bit 0) and dllexport (bit 1) from a list (warning 731 for
// a combination).
void check_dll_attributes(il_attribute* list, std::uint32_t* modifiers);
// "__w64" on a type: the marked copy, or the type after error 1270.
il_type* check_w64(il_type* type, const source_position* position);
// A uuid text: lower case, without braces; null after error 890.
const char* scan_uuid_text(const char* text, const source_position* position);
