// Lookup in one given class (or enum, or template-parameter type): the name
// after C and "::", the member of a member access, a name the parser looks
// for in a class. The class's own member table comes first, with the rules
// for the injected class name, then the special members, then the base
// classes; in a template-dependent class a placeholder member stands for a
// name that cannot be known yet.
#pragma once

#include <cstdint>

#include "cfe/names/name_locator.h"

struct il_type;
struct scope_stack_entry;
struct symbol_list_node;

// The symbol the locator's name denotes in the scope of the type, or null;
// stored in the locator and returned as its target.
fe_symbol* lookup_in_scope_of(name_locator* locator, il_type* scope, uint32_t option_word);

// C::C named as the constructor (when the qualifier record's text is the
// name): the constructor symbol, or the type's own symbol with the
// constructor-name flag set in the locator.
fe_symbol* constructor_name_lookup(il_type* type, name_locator* locator);
// The innermost open scope of the class from the top: *open is set when one
// is open, *position is the last chain symbol before that scope's run.
int class_scope_position(const name_locator* locator, const il_type* cls, bool* open,
                         fe_symbol** position);
// The symbol is the class of the top entry or one of its enclosing
// classes.
bool is_current_class_chain(const fe_symbol* s);
// The class of the innermost class or class-reactivation scope.
il_type* innermost_class_scope_type();
// A name looked up through the bases of the class being defined.
fe_symbol* lookup_dependent_member(name_locator* locator, uint32_t option_word);
// The first member of the class's member list with the locator's name.
fe_symbol* find_name_in_class_list(name_locator* locator, il_type* cls);
// A conversion function template of the class for the locator's target type.
fe_symbol* lookup_member_template_by_type(il_type* cls, name_locator* locator);
fe_symbol* lookup_member_with_templates(il_type* target_type, source_position position,
                                        il_type* cls);
// Among the templates of the list, the most specialised whose result type
// deduces to the locator's target type.
fe_symbol* filter_lookup_results(symbol_list_node* list, name_locator* locator,
                                 bool select_by_kind, int kind);

// The symbol supplement of a class type (typedefs skipped), or null.
struct symbol_class_supplement* class_symbol_supplement(const il_type* cls);
// Whether a class type is a template-dependent class.
bool is_template_dependent_class(const il_type* cls);
