// Services of the template code that name lookup and template-id scanning
// call: specializations, instantiation, deduction of conversion function
// templates and the template argument defaults.
#pragma once

#include <cstdint>

struct fe_symbol;
struct il_constant;
struct il_type;
struct il_template;
struct il_template_arg;
struct name_locator;
struct symbol_list_node;

// The specialization of a class template for the arguments (consumed):
// an existing one, or a new one unless no_creation; null when none.
fe_symbol* find_or_create_class_specialization(fe_symbol* template_symbol, il_template_arg* args,
                                               bool prototype_allowed, fe_symbol* current_class,
                                               bool nonreal_base, bool no_creation);
// A type name standing for the error type, for a template-id whose
// arguments did not fit (reported): what follows it is read quietly.
struct source_position;
fe_symbol* error_type_name_for_template(fe_symbol* template_symbol, const source_position* pos);
// Completes an incomplete class template instance.
void instantiate_class_template(il_type* cls);
// The template a template symbol stems from (the symbol itself when none).
fe_symbol* primary_template_symbol(fe_symbol* template_symbol);
// The class template of the instance a type symbol names.
fe_symbol* primary_template_of_class_symbol(fe_symbol* type_symbol);
// Among the conversion function templates of the list, the most specialised
// whose result type deduces to the locator's target type.
fe_symbol* select_conversion_template(symbol_list_node* list, name_locator* locator,
                                      bool select_by_kind, int kind);
// Template argument defaults and parameter-list comparison.
il_type* instantiate_type_param_default(fe_symbol* template_symbol, void* param,
                                        il_template_arg* args_so_far);
// A non-type parameter's default, for the arguments before it.
il_constant* instantiate_nontype_param_default(fe_symbol* template_symbol, void* param,
                                              il_template_arg* args_so_far);
// A non-type parameter's declared type with the arguments before it put in
// for the parameters they are for ("class T, T F": F's type for the T
// given); null when a pack comes before it, an argument is missing or the
// type still names parameters. header: a function template's; else the
// class template's (template_symbol) and param, its parameter.
struct template_header;
il_type* nontype_param_type_for_args(const template_header* header, int index, il_template_arg* args_so_far);
il_type* nontype_param_type_for_args(fe_symbol* template_symbol, void* param, il_template_arg* args_so_far);
// Whether b's parameter list fits a (the list of a template template
// parameter, or an earlier declaration's); options 4: a pack of a stands
// for the rest of b's.
bool compare_template_param_lists(il_template* a, il_template* b, int options);
// Whether an instance at this depth of instances being made may be made:
// beyond the pending-instantiation limit the run stops at pos with error
// 458 for the template (a template whose instances name deeper instances
// without end: going on, each level's members would only try the next one
// again, for exponentially long).
bool instantiation_depth_allowed(long depth, const source_position* pos, const fe_symbol* template_symbol);

