// Data members and bit fields.
#pragma once

#include "cfe/class/class_specifier.h"

struct name_locator;
struct il_field;

// A non-static data member or bit field (":" width when one follows).
il_field* declare_field_with_initializer(class_def_state* class_state, name_locator* name, decl_parse_state* state,
                                    bool bit_field);
// A static data member: a variable of the class's scope (its definition
// comes outside the class); a const integral member may have its constant
// value written here.
// A member of class type in a union (or, anonymous_struct, in an anonymous
// struct): without unrestricted unions its class may not have a non-trivial
// constructor, destructor or user-declared copy assignment (295, 1413).
// False when the member is refused.
bool check_union_member_class(const il_type* member_type, bool anonymous_struct, const source_position* position);

void declare_static_data_member(class_def_state* class_state, name_locator* name, decl_parse_state* state);
