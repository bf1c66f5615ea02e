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

// C++: the modifiers of a class head applied to its class: memory bits,
// the DLL interface, novtable, the pointer-to-member representation (886)
// and the uuid (890, 656). "attributes" is the head's __declspec list.
void apply_class_modifiers(const class_modifier_record* record, il_attribute* attributes, bool definition,
                           il_type* cls, const source_position* position);
// After the class is complete: error 941 when its representation is too
// restrictive (single or multiple with virtual bases, single with more
// than one base along a chain of first bases).
void check_inheritance_kind_for_class(il_type* cls, const source_position* position);
// A class's uuid (lower case, without braces): kept when the class has
// none, discretionary error 656 when it has another.
void set_class_uuid(il_type* cls, const char* uuid, const source_position* position);
