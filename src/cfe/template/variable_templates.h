// Variable templates ("template<class T> constexpr T pi = T(3.14);"): the
// template's record, its explicit specializations, and the instances its
// template-ids name. An instance is defined from the template's tokens when
// it is first named, so that its value is known to constant expressions at
// once.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/diag/line_map.h"

struct class_def_state;
struct decl_parse_state;
struct fe_symbol;
struct il_namespace;
struct il_type;
struct il_template_arg;
struct partial_specialization;
struct name_locator;
struct source_position;
struct template_header;

// At a variable's declarator after a template header: declares the
// variable template, or redeclares or defines an earlier one. The header
// is taken; the initializer, read per instance, is skipped.
void declare_variable_template(name_locator* name, decl_parse_state* state, bool initializer);
// At a static data member's declarator after a member template's header:
// declares the class's static data member template. The header is taken;
// an initializer, read per instance, is skipped.
void declare_member_variable_template(class_def_state* cs, name_locator* name, decl_parse_state* state);
// "template<class T> T C::m = ...;": the definition outside the class of
// the static data member template (taken with its header).
void define_member_variable_template(fe_symbol* tmpl, name_locator* name, decl_parse_state* state, bool initializer);
// The static data member template of the class the declarator's name
// gives (null for other members).
fe_symbol* member_variable_template_named(il_type* cls, const name_locator* name);
// A static data member template's access (0 public, 1 protected, 2
// private); 0 for others.
std::uint8_t member_variable_template_access(const fe_symbol* tmpl);
// The instance of the variable template for the arguments, made (and
// defined) when new; null after a message when they do not fit.
fe_symbol* variable_template_instance(fe_symbol* tmpl, il_template_arg* args, const source_position* pos);
// After "template<>": the instance "v<args>" the declaration specializes,
// which the declaration then defines; null after a message.
fe_symbol* variable_template_specialization(fe_symbol* tmpl, il_template_arg* args, const source_position* pos);
// "template<class T> constexpr bool v<T*> = true;": a partial
// specialization (taken with its header), which instances whose arguments
// match its pattern are read from.
void declare_variable_partial_specialization(fe_symbol* tmpl, name_locator* name, decl_parse_state* state,
                                             bool initializer);
// Explicit instantiation ("template float v<float>;", kind 6, or "extern
// template", kind 7) of the instance the name gives.
void explicitly_instantiate_variable(fe_symbol* tmpl, il_template_arg* args, const source_position* pos,
                                     unsigned char kind);
// While an instance's definition is read from its template's tokens: the
// instance the declarator with this name defines (taken once).
fe_symbol* take_variable_instance_being_defined(const name_locator* name);
// Whether such a declarator is being read (its name may be a template-id).
bool variable_instance_being_read();
// The variable template a declarator's template-id "v<args>" names (null
// for other names).
fe_symbol* variable_template_named(const name_locator* name);
// Whether the variable is an instance of a variable template (explicitly
// specialized or not).
bool is_variable_template_instance(const fe_symbol* s);
void init_variable_templates_for_tu();

// For precompiled header files: a variable template's record as plain
// values, its instances in its list's order (newest first), and the
// record restored from them over a symbol of its kind. A static data
// member template's record is not given (false), nor one whose
// instance's definition is being read.
struct variable_template_values {
  template_header* header = nullptr;
  template_header* definition = nullptr;
  il_type* type = nullptr;
  il_namespace* home_namespace = nullptr;
  bool internal = false;
  partial_specialization* partials = nullptr;
};
struct variable_instance_values {
  fe_symbol* symbol = nullptr;
  il_template_arg* args = nullptr;
  source_position requested_at{};
  bool dependent = false, specialized = false, instantiated = false;
};
bool variable_template_values_of(const fe_symbol* tmpl, variable_template_values* out,
                                 std::vector<variable_instance_values>* instances);
void restore_variable_template(fe_symbol* tmpl, const variable_template_values& values,
                               const std::vector<variable_instance_values>& instances);
