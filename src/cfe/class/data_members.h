// Data members and bit fields.
#pragma once

#include "cfe/class/class_specifier.h"

struct name_locator;

// A non-static data member or bit field (":" width when one follows).
void declare_field_with_initializer(class_def_state* class_state, name_locator* name, decl_parse_state* state,
                                    bool bit_field);
