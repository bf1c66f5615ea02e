/*
 * Decides whether a symbol that a search has met is acceptable to the lookup in progress. Callers
 * pass a word of option bits, which is expanded into an options record; the matching code then
 * tests a candidate and its target against that record, the dialect settings and the lookup
 * horizon. Dialect questions are answered from a cached table derived from the front-end settings,
 * so the table has to be loaded before names are matched. The horizon is separate file-level state
 * that callers set and put back around their lookups.
 */
#include "cfe/names/lookup_options.h"

#include <climits>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/names/local_entities.h"
#include "cfe/names/pack_expansion.h"
#include "cfe/names/placeholders.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_end.h"
#include "cfe/names/template_args.h"
#include "cfe/names/token_lookup.h"
#include "cfe/names/using_directives.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"

// Derived from fe_settings: a later change to the settings has no effect here until
// load_lookup_mode_settings runs again.
lookup_mode_settings lookup_modes;

namespace {

// Starting value of every expanded options record. Fields that expand_lookup_options does not
// assign, such as limit_active, keep the value they have here.
lookup_options lookup_options_template;

bool gnu_cpp() { return fe_settings.gnu_cpp_mode != 0; }

}  // namespace

bool lookup_in_cplusplus() { return fe_settings.language_dialect == dialect_cpp; }

void load_lookup_mode_settings() {
  const front_end_settings& S = fe_settings;
  // The dialect test matters because std_version is only a number: a C run with 201112 would
  // otherwise pass the comparison and turn on right_angle_split.
  bool cpp11 = lookup_in_cplusplus() && S.std_version >= 201103L;
  lookup_mode_settings m{};
  m.dependent_base_lookup = S.gnu_cpp_mode && S.gnu_version < 30400;
  m.typedef_as_tag = S.microsoft_mode != 0;
  m.enum_qualifiers = cpp11 || S.microsoft_mode;
  m.types_hide_namespaces = false;
  m.merge_same_type_symbols = true;
  m.using_directives_in_declaration_lookup = S.microsoft_mode != 0;
  m.instantiation_point_checks = false;
  m.second_context_lookup = true;
  m.constructor_name_lookup_enabled = lookup_in_cplusplus();
  m.keep_placeholder_types = false;
  m.right_angle_split = cpp11;
  lookup_modes = m;
}

namespace {

void scan_name_hook() { scan_qualified_name(0, nullptr); }

// "__if_exists": 1 the name exists, 0 it does not, 2 its meaning depends on
// template parameters.
int if_exists_hook() {
  bool error = false;
  fe_symbol* s = lookup_token_name(qnf_quiet, lkc_silent, &error);
  // The failure test comes first, so the flag below is read only from a real symbol, and an
  // erroneous name counts as absent even if a symbol came back.
  if (!s || error) return 0;
  if (s->flags4 & sf4_placeholder) return 2;
  return 1;
}

}  // namespace

void init_lookup_module() {
  lookup_options_template = lookup_options{};
  lookup_options_template.name_space = 2;
  load_lookup_mode_settings();
  lexer_hooks.scan_qualified_name = scan_name_hook;
  lexer_hooks.if_exists_lookup = if_exists_hook;
  register_tu_variable(sizeof file_scope_using_directives, &file_scope_using_directives, TU_SLOT_NONE);
  register_tu_variable(sizeof pack_expansion_stack, &pack_expansion_stack, TU_SLOT_NONE);
}

// Repeats only the per-unit part of the setup; the hooks and the options template stay as
// init_lookup_module left them.
void init_lookup_for_tu() {
  load_lookup_mode_settings();
  file_scope_using_directives = nullptr;
  reset_placeholders();
  reset_qualifier_records();
  reset_pack_expansions();
  reset_template_args();
  reset_scope_end();
  reset_local_entity_numbers();
}

// --- Classifications -------------------------------------------------------------------

il_type* type_of_type_symbol(const fe_symbol* s) {
  if (!s) return nullptr;
  // A class template has no case here and yields null, which is why the rules below test
  // sk_class_template by kind before asking about types.
  switch (s->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      return static_cast<il_type*>(s->data);
    default:
      return nullptr;
  }
}

bool is_function_like_symbol(const fe_symbol* t) {
  return t && (t->kind == sk_member_function || t->kind == sk_routine ||
               t->kind == sk_overloaded_function || t->kind == sk_function_template);
}

bool is_tag_symbol(const fe_symbol* s) {
  return s && (s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum);
}

bool is_injected_class_name(const fe_symbol* s) {
  return s && s->kind == sk_type && s->extra == 1;
}

bool is_type_symbol(const fe_symbol* s) {
  if (!s) return false;
  if (s->kind == sk_type) return true;
  // In C a tag alone does not name a type, since it needs its keyword; in C++ it does.
  return lookup_in_cplusplus() && is_tag_symbol(s);
}

bool is_template_type_parameter(const fe_symbol* s) {
  if (!s || s->kind != sk_type) return false;
  // The flag is tested first, so a marked symbol qualifies even while its type pointer is null.
  if (s->flags1 & sf1_template_type_param) return true;
  const il_type* t = static_cast<const il_type*>(s->data);
  return t && t->kind == tk_template_param && t->template_param.param_kind == 0;
}

bool symbol_is_hidden(const fe_symbol* s) { return s && (s->flags4 & sf4_hidden); }

namespace {

bool type_is_class(const fe_symbol* t) {
  const il_type* ty = type_of_type_symbol(t);
  return ty && is_class_type(ty);
}
bool type_is_enum(const fe_symbol* t) {
  const il_type* ty = type_of_type_symbol(t);
  return ty && is_enum_type(ty);
}
bool type_is_template_param(const fe_symbol* t) {
  const il_type* ty = type_of_type_symbol(t);
  return ty && is_template_param_type(ty);
}
bool is_class_tag(const fe_symbol* t) {
  return t->kind == sk_class_or_struct || t->kind == sk_union;
}
// The symbol kind decides what data points to, il_field or il_variable, so each cast must stay
// under its own kind test.
bool cli_event_or_property(const fe_symbol* t) {
  if (!fe_settings.cppcli_enabled && !fe_settings.cppcx_enabled) return false;
  if (t->kind == sk_property_set) return true;
  if (t->kind == sk_field)
    return t->data && static_cast<const il_field*>(t->data)->property &&
           static_cast<const il_field*>(t->data)->property->property_kind == 2;
  if (t->kind == sk_static_data_member)
    return t->data && static_cast<const il_variable*>(t->data)->property &&
           static_cast<const il_variable*>(t->data)->property->property_kind == 2;
  return false;
}

// Rule 3: names that can stand before "::".
bool usable_as_qualifier(const fe_symbol* t) {
  const front_end_settings& S = fe_settings;
  if (t->kind == sk_class_template || is_class_tag(t) || t->kind == sk_namespace) return true;
  if (t->kind == sk_type && (type_is_class(t) || type_is_template_param(t))) return true;
  if (cli_event_or_property(t)) return true;
  bool strict_qualifiers = S.microsoft_mode || (S.gnu_cpp_mode && S.gnu_version >= 30400);
  // Outside the strict modes a typedef of a non-class type, such as int, also passes. Enumerations
  // are left out so that the two lines below decide them.
  if (t->kind == sk_type && !strict_qualifiers && !type_is_enum(t)) return true;
  // With gnu_version 40800 and std_version 199711, and no Microsoft mode, enum_qualifiers is false
  // and an enumeration is refused; with C++ at 201103 it is accepted.
  if (gnu_cpp() && S.gnu_version >= 30400 && !lookup_modes.enum_qualifiers) return false;
  return t->kind == sk_enum || (t->kind == sk_type && type_is_enum(t));
}

// Rule 4: names that can follow a class key.
bool usable_as_tag(const fe_symbol* t, bool declaration) {
  const front_end_settings& S = fe_settings;
  if (is_tag_symbol(t)) return true;
  if (gnu_cpp() && S.gnu_version >= 40500 && is_injected_class_name(t)) return true;
  // In a declaration under GNU 40500 or later this route is closed, and a typedef name can pass
  // only through the template parameter test at the end.
  if (lookup_modes.typedef_as_tag && t->kind == sk_type &&
      !(declaration && gnu_cpp() && S.gnu_version >= 40500))
    return true;
  if (t->kind == sk_class_template) return true;
  return is_template_type_parameter(t);
}

// Rule 5: class names.
bool usable_as_class(const fe_symbol* t) {
  if (is_class_tag(t) || t->kind == sk_class_template) return true;
  if (t->kind == sk_type && (type_is_class(t) || type_is_template_param(t))) return true;
  return is_template_type_parameter(t);
}

// Requested restrictions add up, and a flag that is false restricts nothing. With qualifier and
// cls both set, a namespace passes the first test but fails the class test.
bool rules_3_to_6(const fe_symbol* t, bool qualifier, bool tag, bool declaration, bool cls,
                  bool ns) {
  if (qualifier && !usable_as_qualifier(t)) return false;
  if (tag && !usable_as_tag(t, declaration)) return false;
  if (cls && !usable_as_class(t)) return false;
  if (ns && t->kind != sk_namespace) return false;
  return true;
}

}  // namespace

namespace {

// A sequence number of 0 means that no horizon is set.
source_position horizon;
bool horizon_hides_locals = false;
// Deepest scope whose locals the horizon may hide; INT_MAX sets no limit.
int horizon_local_depth = INT_MAX;

}  // namespace

// Returns the previous value so that a caller can put it back, which lets settings nest.
bool set_lookup_horizon_hides_locals(bool hide) {
  const bool old = horizon_hides_locals;
  horizon_hides_locals = hide;
  return old;
}

int set_lookup_horizon_local_depth(int depth) {
  const int old = horizon_local_depth;
  horizon_local_depth = depth;
  return old;
}

void set_lookup_horizon(const source_position& end) { horizon = end; }

source_position lookup_horizon() { return horizon; }

bool symbol_beyond_lookup_horizon(const fe_symbol* s) {
  // Class members are exempt from the horizon, and a symbol without a position cannot be compared,
  // so it stays visible.
  if (horizon.seq == 0 || !s || s->position.seq == 0 || symbol_is_member(s)) return false;
  // A symbol without a parent still counts as a namespace member if it belongs to the outermost
  // scope, entry 0. The depth check keeps that entry from being read while the stack is empty.
  bool namespace_member = s->parent || (scope_stack_depth >= 0 && s->scope_number == scope_stack[0].number);
  // A symbol exactly at the horizon stays visible; only later ones are hidden.
  if (!(namespace_member || horizon_hides_locals) || compare_positions(s->position, horizon) <= 0) return false;
  // With a local depth of 3, a late local in scope 3 is hidden, while one in scope 4 is still
  // found.
  return namespace_member || scope_depth_of_symbol(s, nullptr) <= horizon_local_depth;
}

// Here s is the symbol as found and t its target. Position, name space and sequence are taken from
// s, the kind rules look at t, and a hidden flag on either one rejects. Declaring lookups skip the
// horizon and hidden tests, so they still meet such symbols. A null t is refused, but s must not
// be null.
bool symbol_matches_options(const fe_symbol* s, const fe_symbol* t, const lookup_options* o) {
  if (!t) return false;
  if (!o->redeclaration && !o->declaration && symbol_beyond_lookup_horizon(s)) return false;
  if (symbol_name_space[s->kind] != o->name_space) return false;
  if ((symbol_is_hidden(s) || symbol_is_hidden(t)) && !o->redeclaration && !o->declaration)
    return false;
  if (!rules_3_to_6(t, o->qualifier_only, o->tag_only, o->declaration, o->class_only,
                    o->namespace_only))
    return false;
  // Both the switch and a nonzero limit are needed. With declared_before 50, sequence 50 passes
  // and 51 fails.
  if (o->limit_active && o->declared_before && s->sequence > o->declared_before) return false;
  return true;
}

bool symbol_matches_option_word(const fe_symbol* s, uint32_t w) {
  lookup_options o{};
  // C keeps tags in a name space of their own, 1 here; C++ looks them up together with ordinary
  // names in 2.
  o.name_space = !lookup_in_cplusplus() && (w & lkf_tag) ? 1 : 2;
  o.qualifier_only = w & lkf_qualifier;
  o.tag_only = w & lkf_tag;
  o.class_only = w & lkf_class_only;
  o.namespace_only = w & lkf_namespace_only;
  o.redeclaration = w & lkf_redeclaration;
  o.declaration = w & lkf_declaration;
  return symbol_matches_options(s, symbol_target(const_cast<fe_symbol*>(s)), &o);
}

// Applies the kind rules alone: unlike symbol_matches_option_word, it ignores the horizon, hidden
// flags and the name space.
bool symbol_is_usable_as(const fe_symbol* s, uint32_t w) {
  const fe_symbol* t = symbol_target(const_cast<fe_symbol*>(s));
  if (!t) return false;
  return rules_3_to_6(t, w & lkf_qualifier, w & lkf_tag, w & lkf_declaration, w & lkf_class_only,
                      w & lkf_namespace_only);
}

void expand_lookup_options(uint32_t w, lookup_options* o) {
  *o = lookup_options_template;
  o->qualifier_only = w & lkf_qualifier;
  o->tag_only = w & lkf_tag;
  o->namespace_only = w & lkf_namespace_only;
  o->class_only = w & lkf_class_only;
  o->prefer_type = w & lkf_prefer_type;
  o->template_args_follow = w & lkf_template_args_follow;
  o->redeclaration = w & lkf_redeclaration;
  o->past_namespace = w & lkf_past_namespace;
  o->declaration = w & lkf_declaration;
  o->distinct_typedefs = w & lkf_distinct_typedefs;
  o->base_lookup_flag = w & lkf_base_lookup_flag;
  o->any_declaration_order = w & lkf_any_declaration_order;
  o->skip_template_param_scopes = w & lkf_skip_template_param_scopes;
  o->skip_own_symbols = w & lkf_skip_innermost;
  o->skip_class_scopes = w & lkf_skip_class_scopes;
  o->force_nondependent_bases = w & lkf_distinct_typedefs;
  o->option_word = w;
  o->name_space = !lookup_in_cplusplus() && (w & lkf_tag) ? 1 : 2;
  // Without an open scope and an active template scope, in_template_scope keeps the template
  // record's value, and the stack is not indexed.
  if (scope_stack_depth >= 0 && template_scope_depth >= 0)
    o->in_template_scope = scope_is_template_scope(scope_stack[scope_stack_depth]);
  bool dep_name = fe_switch(opt_dep_name) != 0;
  // Declaring lookups, and all lookups when the opt_dep_name switch is off, get this
  // unconditionally. Otherwise it needs an active instantiation scope or a template declaration as
  // the innermost scope.
  if (!dep_name || (w & (lkf_declaration | lkf_redeclaration)))
    o->instantiation_lookup = true;
  else
    o->instantiation_lookup =
        instantiation_scope_depth >= 0 ||
        (scope_stack_depth >= 0 && scope_stack[scope_stack_depth].kind == sck_template_declaration);
  // This only records the limit; symbol_matches_options applies it when limit_active is also set.
  if (gnu_cpp() && o->in_template_scope && template_scope_depth >= 0)
    o->declared_before = scope_stack[template_scope_depth].point_of_declaration;
}
