#include "cfe/template/variable_templates.h"

#include <cstdint>
#include <vector>

#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/il/needed_marking.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/template_args.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

constexpr int template_record_word = 2;

struct variable_template_record;

struct variable_instance {
  variable_instance* next;
  variable_template_record* tmpl;
  fe_symbol* symbol;  // the instance's variable (bound in no scope)
  il_template_arg* args;
  source_position requested_at;
  bool dependent;     // an argument names a template parameter: never defined
  bool specialized;   // explicitly: its definition is its own
  bool instantiated;  // its definition was read from the template's tokens
};

struct variable_template_record {
  fe_symbol* symbol;
  template_header* header;      // of the first declaration
  template_header* definition;  // the declaration whose tokens define each instance, or null
  il_type* type;                // the declared type, over the parameters
  il_namespace* home_namespace;  // null for the global namespace
  bool internal;                // "static", or const and not "extern": internal linkage
  variable_instance* instances;
};

// The instance whose definition is being read, and the scope depth its
// declarator is read at.
variable_instance* being_defined;
int being_defined_depth = -1;
// The instances whose definitions are being read, innermost last.
std::vector<variable_instance*> defining_chain;

variable_template_record* record_of(const fe_symbol* s) {
  if (!s || s->kind != sk_variable_template || !s->data) return nullptr;
  auto* supplement = static_cast<symbol_template_supplement*>(s->data);
  return reinterpret_cast<variable_template_record*>(supplement->words[template_record_word]);
}

variable_template_record* attach_record(fe_symbol* s, template_header* h) {
  auto* supplement = static_cast<symbol_template_supplement*>(s->data);
  auto* r = static_cast<variable_template_record*>(fe_xmalloc(sizeof(variable_template_record)));
  *r = variable_template_record{};
  r->symbol = s;
  r->header = h;
  h->kept = true;
  h->entry->header.symbol = s;
  set_il_entity_name_from_symbol(&h->entry->header, s);
  supplement->words[0] = reinterpret_cast<std::uintptr_t>(h->entry);
  supplement->words[template_record_word] = reinterpret_cast<std::uintptr_t>(r);
  return r;
}

void skip_initializer(bool initializer) {
  if (!initializer) return;
  if (current_token.kind == tok_lbrace || current_token.kind == tok_lparen) {
    skip_balanced_tokens_ext(false);
    if (current_token.kind == tok_rbrace || current_token.kind == tok_rparen) next_token();
    return;
  }
  if (current_token.kind == tok_equal) next_token();
  skip_to_stop_token();
}

// The declared type as the variable has it ("constexpr" makes it const).
il_type* declared_variable_type(const decl_parse_state* state) {
  il_type* type = state->declared_type;
  if (type && !is_error_type(type) && (state->specifier_flags & dsf_constexpr))
    type = make_qualified_type(type, tq_const);
  return type;
}

bool has_internal_linkage(const decl_parse_state* state, il_type* type) {
  if (state->sclass == sc_static) return true;
  if (state->sclass == sc_extern || !type || is_error_type(type)) return false;
  const unsigned q = get_type_qualifiers(type, 0);
  return (q & tq_const) && !(q & tq_volatile);
}

variable_instance* make_instance(variable_template_record* r, il_template_arg* args, bool dependent,
                                 const source_position* pos) {
  il_type* type = r->type ? substitute_template_type(r->type, args) : nullptr;
  if (!type) type = get_error_type();
  storage_class sc = r->internal ? sc_static : r->definition ? sc_unspecified : sc_extern;
  // A member of the template's namespace, listed with the file scope's
  // variables (as function template instances are).
  il_variable* v = make_variable_of_type(sc, type, -1);
  if (r->home_namespace) v->header.parent_scope = r->home_namespace->namespace_scope;
  if (!dependent) add_entity_to_scope_level(0, v);
  fe_symbol* s = alloc_symbol(sk_variable, r->symbol->identifier, r->symbol->position);
  s->scope_number = r->symbol->scope_number;
  s->parent = r->symbol->parent;
  s->data = v;
  v->header.symbol = s;
  set_il_entity_name_from_symbol(&v->header, s);
  v->header.position = r->symbol->position;
  v->variable_flags[2] |= vf2_template_instance;
  v->template_ref = r->header->entry;
  v->template_args = args;
  // Every unit that uses an instance defines it: the copies are weak.
  if (sc == sc_unspecified) v->variable_flags[7] |= vf7_weak;
  auto* inst = static_cast<variable_instance*>(fe_xmalloc(sizeof(variable_instance)));
  *inst = variable_instance{};
  inst->tmpl = r;
  inst->symbol = s;
  inst->args = args;
  inst->dependent = dependent;
  if (pos) inst->requested_at = *pos;
  inst->next = r->instances;
  r->instances = inst;
  return inst;
}

// The instance's definition, read from the template's tokens with its
// parameters bound to the instance's arguments.
void define_instance(variable_instance* inst) {
  variable_template_record* r = inst->tmpl;
  template_header* def = r->definition;
  if (!def || def->malformed || inst->dependent || inst->specialized || inst->instantiated) return;
  inst->instantiated = true;
  long limit = fe_settings.pending_instantiation_limit;
  if (limit > 0 && static_cast<long>(defining_chain.size()) >= limit) {
    error_at_entity(458, &inst->requested_at, r->symbol);
    return;
  }
  // Messages of the definition are the program's, not a candidate's that
  // is being tried.
  const int trial = diag_trial_depth;
  diag_trial_depth = 0;
  push_instantiation_context(false);
  pending_template_state outside = suspend_pending_template_state();
  if (r->home_namespace) push_namespace_reactivation_scopes(r->home_namespace);
  push_template_declaration_scope(nullptr, r->symbol, false);
  declare_bound_template_params(def, inst->args);
  set_instantiation_context(inst->symbol, &inst->requested_at);
  source_position saved_horizon = lookup_horizon();
  set_lookup_horizon(def->end_position);
  variable_instance* saved = being_defined;
  int saved_depth = being_defined_depth;
  being_defined = inst;
  being_defined_depth = scope_stack_depth;
  defining_chain.push_back(inst);
  replay_instance_tokens(def, inst->args);
  defining_chain.pop_back();
  being_defined = saved;
  being_defined_depth = saved_depth;
  set_lookup_horizon(saved_horizon);
  set_instantiation_context(defining_chain.empty() ? nullptr : defining_chain.back()->symbol,
                            defining_chain.empty() ? nullptr : &defining_chain.back()->requested_at);
  pop_to_saved_scope_depth();
  if (r->home_namespace) pop_namespace_reactivation_scopes();
  resume_pending_template_state(outside);
  pop_to_saved_scope_depth();
  diag_trial_depth = trial;
}

// The instance for the arguments (normalized), made when new; null after a
// message when they do not fit the parameters.
variable_instance* find_or_make_instance(variable_template_record* r, il_template_arg* args,
                                         const source_position* pos) {
  const int errors = error_count;
  il_template_arg* normalized = normalize_template_args(r->header, r->symbol, args, pos);
  if (!normalized) {
    if (error_count == errors) error_at(500, pos);
    return nullptr;
  }
  for (variable_instance* i = r->instances; i; i = i->next)
    if (same_template_arg_lists(i->args, normalized)) return i;
  bool dependent = false;
  for (il_template_arg* a = normalized; a; a = a->next)
    if (template_arg_is_dependent(a)) dependent = true;
  return make_instance(r, normalized, dependent, pos);
}

}  // namespace

void declare_variable_template(name_locator* name, decl_parse_state* state, bool initializer) {
  template_header* h = take_template_header();
  source_position position = name->identifier ? name->position : state->start_position;
  if (!name->identifier || (name->state_flags & nls_in_error)) {
    skip_initializer(initializer);
    return;
  }
  if (name->name_flags & lnf_template_id) {
    // "v<args>" of no variable template.
    error_at(842, &position);
    skip_initializer(initializer);
    return;
  }
  if (name->qual_flags & lqf_qualified) subsystem_not_available("variable templates defined outside their namespace");
  int depth = scope_stack_depth;
  while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
  scope_kind where = scope_stack[depth].kind;
  if (where != sck_file && where != sck_namespace && where != sck_namespace_extension)
    subsystem_not_available("variable templates outside namespaces");
  il_type* type = declared_variable_type(state);
  fe_symbol* previous = lookup_identifier(name, lkf_redeclaration);
  name->symbol = nullptr;
  if (previous && previous->scope_number != scope_stack[depth].number) previous = nullptr;
  variable_template_record* r = previous ? record_of(symbol_target(previous)) : nullptr;
  // "template<class T> T v;" defines the template as much as one with an
  // initializer does; only "extern" declares it alone.
  const bool definition = initializer || state->sclass != sc_extern;
  if (previous && !r) {
    error_at_entity(148, &position, previous);
  } else if (r) {
    if (r->header->count != h->count) {
      diag_at_pos(ds_error, h->count < r->header->count ? 507 : 508, &position, &r->symbol->position);
    } else if (!template_param_lists_match(r->header, h, false) ||
               (type && r->type && !is_error_type(type) && !types_are_equivalent(type, r->type, 0))) {
      error_at_entity(148, &position, r->symbol);
    } else if (definition && r->definition) {
      diag_at_pos_entity(ds_error, 248, &position, &r->symbol->position, r->symbol);
    } else if (definition) {
      if (r->instances) subsystem_not_available("variable templates defined after their first use");
      r->definition = h;
      h->kept = true;
      r->internal = has_internal_linkage(state, type);
    }
    state->entity = r->symbol;
  } else {
    fe_symbol* symbol = declare_symbol(name->identifier, position, sk_variable_template, depth, false);
    r = attach_record(symbol, h);
    r->type = type;
    if (where == sck_namespace || where == sck_namespace_extension) r->home_namespace = scope_stack[depth].namespace_entity;
    r->internal = has_internal_linkage(state, type);
    if (definition) r->definition = h;
    state->entity = symbol;
  }
  skip_initializer(initializer);
}

fe_symbol* variable_template_instance(fe_symbol* tmpl, il_template_arg* args, const source_position* pos) {
  variable_template_record* r = record_of(tmpl);
  if (!r) return nullptr;
  int saved_region = 0;
  switch_to_file_scope_region(&saved_region);
  variable_instance* inst = find_or_make_instance(r, args, pos);
  if (inst) define_instance(inst);
  restore_region(saved_region);
  return inst ? inst->symbol : nullptr;
}

fe_symbol* variable_template_specialization(fe_symbol* tmpl, il_template_arg* args, const source_position* pos) {
  variable_template_record* r = record_of(tmpl);
  if (!r) return nullptr;
  variable_instance* inst = find_or_make_instance(r, args, pos);
  if (!inst) return nullptr;
  if (inst->dependent) subsystem_not_available("partial specializations of variable templates");
  if (inst->instantiated) {
    error_at_entity(795, pos, inst->symbol);
    return nullptr;
  }
  auto* v = static_cast<il_variable*>(inst->symbol->data);
  if (v->variable_flags[6] & vf6_defined) {
    diag_at_pos_entity(ds_error, 248, pos, &inst->symbol->position, inst->symbol);
    return nullptr;
  }
  inst->specialized = true;
  v->variable_flags[2] |= vf2_specialized;
  // An explicit specialization is an ordinary definition: not weak.
  v->variable_flags[7] &= static_cast<std::uint8_t>(~vf7_weak);
  inst->symbol->position = *pos;
  return inst->symbol;
}

void explicitly_instantiate_variable(fe_symbol* tmpl, il_template_arg* args, const source_position* pos,
                                     unsigned char kind) {
  fe_symbol* s = variable_template_instance(tmpl, args, pos);
  if (!s || kind != 6) return;
  auto* v = static_cast<il_variable*>(s->data);
  // An explicit instantiation definition is emitted whether used or not.
  if (v->variable_flags[6] & vf6_defined) mark_entity_needed(v, iek_variable);
}

fe_symbol* take_variable_instance_being_defined(const name_locator* name) {
  if (!being_defined || scope_stack_depth != being_defined_depth || !name->identifier ||
      name->identifier != being_defined->tmpl->symbol->identifier)
    return nullptr;
  fe_symbol* s = being_defined->symbol;
  being_defined = nullptr;
  return s;
}

fe_symbol* variable_template_named(const name_locator* name) {
  if (!(name->name_flags & lnf_template_id) || !name->identifier || (name->state_flags & nls_in_error)) return nullptr;
  name_locator probe = *name;
  probe.symbol = nullptr;
  fe_symbol* s = nullptr;
  if (il_namespace* ns = namespace_of_qualified_name(&probe))
    s = lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration);
  else if (!(name->qual_flags & lqf_qualified))
    s = lookup_identifier(&probe, lkf_redeclaration);
  s = s ? symbol_target(s) : nullptr;
  return s && s->kind == sk_variable_template ? s : nullptr;
}

bool is_variable_template_instance(const fe_symbol* s) {
  if (!s || s->kind != sk_variable || !s->data) return false;
  return (static_cast<const il_variable*>(s->data)->variable_flags[2] & vf2_template_instance) != 0;
}

void init_variable_templates_for_tu() {
  being_defined = nullptr;
  being_defined_depth = -1;
  defining_chain.clear();
}
