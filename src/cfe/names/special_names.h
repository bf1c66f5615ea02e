// Names that are not identifiers in the source: destructor and finalizer
// names (~C, !C), operator function names (operator+, operator new[]),
// conversion function names (operator int) and literal operator names
// (operator "" _x). Each is consumed and left as one identifier token whose
// locator carries the special name.
#pragma once

#include <cstdint>

struct fe_symbol;
struct il_type;

// The current token is "operator"; true when the conversion-function
// scanner took the name.
bool scan_operator_function_name(il_type* object_type, il_type** qualifier_slot, bool class_member);
// True when the tokens formed (or tried to form) a literal operator name.
bool scan_literal_operator_name(bool class_member);
// The current token is "~" (or "!" for a C++/CLI finalizer).
void scan_destructor_name(il_type* object_type, fe_symbol* context, fe_symbol* qualifier,
                          bool implicit_destructor);
// The current token is "::" and the next is "new" or "delete".
bool is_global_new_or_delete();
bool destructor_type_matches(il_type* cls, il_type* type);
bool template_id_names_class(il_type* cls);
