// Families of pushes that recreate a context: the class and namespace
// scopes around an out-of-class member definition, and the template
// declaration and instantiation scopes around a template's parameters.
// Each records in its top entry the depth before the push (and
// class_or_function_scope_depth) so that one pop call goes back.
#pragma once

#include <cstdint>

struct il_type;
struct il_namespace;
struct fe_symbol;

// Reopens the class's scope, its enclosing classes' and, with
// with_namespaces, the namespaces around them, so that the names of all of
// them are visible. Answers whether anything was pushed.
bool reactivate_class_scopes_ext(il_type* cls, bool with_namespaces);
bool reactivate_class_scopes(il_type* cls);
// As reactivate_class_scopes, the template header right below staying visible.
bool reactivate_class_scopes_keeping_template_params(il_type* cls);
// The class's own scope alone (its enclosing ones are open already).
bool reactivate_own_class_scope(il_type* cls);
// Pops back to the depth recorded by the reactivation.
void end_class_scope_reactivation();

// The namespace and its enclosing ones as reactivation scopes (a name
// declared in them is seen without reopening them for declarations).
void push_namespace_reactivation_scopes(il_namespace* ns);
void pop_namespace_reactivation_scopes();

// A template declaration scope holding a parameter list (null: an empty
// one, as for an explicit specialization).
void push_template_declaration_scope(void* params, fe_symbol* template_symbol, bool decl_context);
void push_empty_template_scope();
// A template instantiation scope for the record; flags are push flags
// (psf_template_pattern, psf_record_poi, ...).
void push_template_instantiation_scope(void* instantiation_record, fe_symbol* template_symbol,
                                       uint32_t flags);
// An instantiation context: only the file scope stays visible behind it.
void push_instantiation_context(bool reset_template_indices);
// Pops back to the depth recorded in the top entry by the pushes above.
void pop_to_saved_scope_depth();

// The innermost template-instantiation entry of the same template, when
// one is open: its depth (-1 none).
int innermost_instantiation_of(const fe_symbol* template_symbol);
