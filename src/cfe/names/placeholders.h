// Placeholder symbols for names in dependent scopes. Inside a template a
// qualifier may be a template parameter (T::x) or a class that depends on
// template arguments: its members cannot be known until instantiation, so
// lookup answers with a placeholder member made on the spot, and a
// placeholder class stands for the dependent type itself. Later lookups
// with the same option bits find the same placeholder.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct fe_symbol;
struct il_type;
struct il_namespace;
struct identifier_entry;
struct name_locator;

// The placeholder class of a template parameter or other dependent type,
// made on first use.
il_type* dependent_class_for_type(il_type* type);
il_type* make_placeholder_class(fe_symbol* s, il_type* represented, bool template_template);
il_type* namespace_placeholder_class(il_namespace* ns);
// The kind of placeholder a lookup with the option word would make.
int placeholder_kind_for(uint32_t option_word, const name_locator* locator);
bool placeholder_kind_matches(uint32_t option_word, const fe_symbol* s,
                              const name_locator* locator);
fe_symbol* make_dependent_member_symbol(int kind, il_type* cls, uint32_t option_word,
                                        name_locator* locator);
fe_symbol* make_placeholder_member_for(uint32_t option_word, name_locator* locator, il_type* cls);
// The same, entered into the class's member table with no scope depth.
fe_symbol* make_and_enter_placeholder_member(il_type* cls, uint32_t option_word,
                                             name_locator* locator);
// A kind-2 placeholder (an address constant carrying a value) parented by a
// class or namespace.
fe_symbol* make_placeholder_constant(identifier_entry* id, source_position position, void* owner,
                                     bool owner_is_class, uintptr_t value);
fe_symbol* find_or_make_placeholder_constant(fe_symbol* member, uintptr_t value);
// A kind-3 placeholder member of the symbol's class linked with the symbol.
fe_symbol* make_placeholder_type_for(fe_symbol* s);
// The canonical type recorded for a template parameter, or the type.
il_type* canonical_template_param_type(il_type* type);
// Whether a type depends on template parameters, as lookup needs to know.
bool is_dependent_type_for_lookup(const il_type* type);
bool is_placeholder_symbol(const fe_symbol* s);

// Per-unit reset of the placeholder tables.
void reset_placeholders();
