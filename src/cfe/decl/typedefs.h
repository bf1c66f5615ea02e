// Typedef declarations.
#pragma once

#include "cfe/decl/decl_state.h"

struct name_locator;
struct il_type;

// The declaration loop's typedef case.
void declare_typedef_declarator(name_locator* name, decl_parse_state* state);
// Enters one typedef name; answers its symbol.
fe_symbol* declare_typedef(name_locator* name, decl_parse_state* state, il_type* member_class);
// A compiler-made typedef (size_t, va_list and the like).
fe_symbol* declare_builtin_typedef(const char* name, il_type* type);

// Attribute lists that no entity took.
void report_unattached_attributes(il_attribute* list);
