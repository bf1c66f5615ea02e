// What a lookup may find: the option word every lookup takes (one bit per
// effect), its expanded form for the scope walk, the settings of the
// language modes that steer lookup, and the acceptance rule that tests a
// candidate symbol against them.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct fe_symbol;

// The lookup option word.
enum : uint32_t {
  lkf_qualifier = 0x1,                  // followed by "::": only names that can qualify
  lkf_tag = 0x2,                        // after a class key or "enum": tags
  lkf_prefer_type = 0x4,                // in a merge a type beats a non-type
  lkf_skip_innermost = 0x8,             // skip the first scope's own symbols
  lkf_no_placeholders = 0x10,           // no placeholder members in dependent classes
  lkf_redeclaration = 0x20,             // hidden symbols count; stop at the namespace
  lkf_projections = 0x40,               // lookup_in_current_scope: projections count
  lkf_skip_class_scopes = 0x80,
  lkf_merged_contexts = 0x100,
  lkf_namespace_only = 0x200,
  lkf_keep_injected_name = 0x400,
  lkf_class_only = 0x800,
  lkf_own_members_only = 0x1000,
  lkf_past_namespace = 0x2000,
  lkf_declaration = 0x4000,
  lkf_template_args_follow = 0x8000,
  lkf_constructor_name = 0x10000,
  lkf_distinct_typedefs = 0x20000,
  lkf_skip_template_param_scopes = 0x40000,
  lkf_no_using_directives = 0x80000,
  lkf_base_lookup_flag = 0x100000,
  lkf_any_declaration_order = 0x200000,
  lkf_special_qualifier = 0x400000,
  lkf_retry = 0x800000,
  lkf_keep_injected_name_2 = 0x1000000,
  lkf_placeholder_flag = 0x2000000,
  lkf_no_enclosing_class_fix = 0x4000000,
  lkf_canonical_param = 0x8000000,
  lkf_alt_special_member = 0x10000000,
  lkf_cli_nonref = 0x20000000,
  lkf_no_predeclared = 0x40000000,
  lkf_no_implicit_extern = 0x80000000,
};

// The option word expanded for the scope walk; the walk and its steps
// write the working fields.
struct lookup_options {
  // From the option word.
  bool qualifier_only;
  bool tag_only;
  bool namespace_only;
  bool class_only;
  bool prefer_type;
  bool template_args_follow;
  bool redeclaration;
  bool past_namespace;
  bool declaration;
  bool distinct_typedefs;
  bool base_lookup_flag;
  bool any_declaration_order;
  bool skip_template_param_scopes;
  // Working state.
  bool stop_searching;
  bool skip_own_symbols;
  bool skip_class_scopes;
  bool skip_next_class_reactivation;
  bool instantiation_lookup;
  bool defer_to_class;
  bool second_walk;
  bool class_lookup_pending;
  bool bases_searchable;
  bool class_property;
  bool force_nondependent_bases;
  bool class_has_own_symbols;
  bool in_template_scope;
  bool result_unresolvable;
  struct il_type* deferred_class;
  fe_symbol* chain_position;
  uint32_t option_word;
  int name_space;             // 2, or 1 for C tags
  uint32_t declared_before;   // sequence limit, 0 none
  const void* instantiation_point;
  bool limit_active;
};

// Settings of the language modes that lookup reads, derived from the
// front-end settings for every unit.
struct lookup_mode_settings {
  bool dependent_base_lookup;       // old g++: unqualified names seen in dependent bases
  bool typedef_as_tag;              // any typedef may follow a class key
  bool enum_qualifiers;             // an enumeration may qualify a name
  bool types_hide_namespaces;
  bool merge_same_type_symbols;     // two typedefs of one type are one entity
  bool using_directives_in_declaration_lookup;
  bool instantiation_point_checks;
  bool second_context_lookup;       // templates: the definition context as well
  bool constructor_name_lookup_enabled;  // C::C names the constructor
  bool keep_placeholder_types;
  bool right_angle_split;           // ">>" closes two template argument lists
};
extern lookup_mode_settings lookup_modes;
void load_lookup_mode_settings();

// The one-time set-up of the lookup modules (also installs the lexer's
// name hooks), and their per-unit reset.
void init_lookup_module();
void init_lookup_for_tu();

// The option word expanded for a walk from the current scope stack.
void expand_lookup_options(uint32_t option_word, lookup_options* out);

// The acceptance rule: the symbol (with its target) against the options.
bool symbol_matches_options(const fe_symbol* s, const fe_symbol* target,
                            const lookup_options* o);
// The same rule read from an option word: name space 2 (1 for C tags), no
// sequence limit.
bool symbol_matches_option_word(const fe_symbol* s, uint32_t option_word);
// Rules 3 to 6 on the target of the symbol (qualifier, tag, class,
// namespace); bit 14 of the word relaxes the tag rule as a declaration.
bool symbol_is_usable_as(const fe_symbol* s, uint32_t option_word);

// Small symbol classifications shared by the lookup modules.
bool is_function_like_symbol(const fe_symbol* target);
bool is_tag_symbol(const fe_symbol* s);           // class, union or enum tag
bool is_injected_class_name(const fe_symbol* s);  // kind 3 with extra 1
bool is_type_symbol(const fe_symbol* s);          // kind 3; kinds 4-6 in C++
bool is_template_type_parameter(const fe_symbol* s);
bool symbol_is_hidden(const fe_symbol* s);
// The IL type a type-like symbol stands for (null otherwise).
struct il_type* type_of_type_symbol(const fe_symbol* s);
// Whether the mode is C++.
bool lookup_in_cplusplus();

// The definition point of the template whose instance is being read: a
// name of a namespace declared after it is not seen from the instance
// (null position: no limit).
void set_lookup_horizon(const source_position& end);
source_position lookup_horizon();
// Whether the symbol is a namespace member declared after the horizon
// (or, while the horizon hides locals, any symbol that is no member).
bool symbol_beyond_lookup_horizon(const fe_symbol* s);
// Local names declared after the horizon are hidden too (a generic
// lambda's body read again where it is called); answers the old setting.
bool set_lookup_horizon_hides_locals(bool hide);
// Only the locals of the scopes up to this depth of the scope stack (those
// around the generic lambda); names made above it while its body is read
// (the template parameters and parameters of a function template whose
// return type a call substitutes) are not hidden. Returns the old depth.
int set_lookup_horizon_local_depth(int depth);
