#include "cfe/template/variable_templates.h"
#include "cfe/template/template_services.h"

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
#include "cfe/names/identifiers.h"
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
#include "cfe/template/member_templates.h"
#include "cfe/class/class_specifier.h"
#include "cfe/class/member_decls.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/template/template_args.h"
#include "cfe/template/template_types.h"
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
  // The partial specialization the instance is read from (null: the
  // primary template), and its parameters' arguments.
  const partial_specialization* partial;
  il_template_arg* partial_args;
};

struct variable_template_record {
  fe_symbol* symbol;
  template_header* header;      // of the first declaration (a member's: its declaration in the class)
  template_header* definition;  // the declaration whose tokens define each instance, or null
  il_type* type;                // the declared type, over the parameters
  il_namespace* home_namespace;  // null for the global namespace
  bool internal;                // "static", or const and not "extern": internal linkage
  variable_instance* instances;
  // A static data member template: its class (null at namespace scope).
  // Each instance reads the declaration in the class (its type and an
  // initializer there), then a definition outside the class if any.
  member_template_place place;
  il_namespace* definition_namespace;  // where the definition outside the class is written
  partial_specialization* partials;
};

// A partial specialization of a static data member template: where it is
// read from (in the class, or outside it with the enclosing class
// template's header and the instance's arguments).
struct member_partial {
  const partial_specialization* partial;
  bool in_class;
  const template_header* outer_header;
  il_template_arg* outer_args;
  const template_header* enclosing_header;
  il_template_arg* enclosing_args;
  il_namespace* definition_namespace;
};
// Never destroyed: the leak checker runs after static destructors.
std::vector<member_partial>& member_partials = *new std::vector<member_partial>;

partial_specialization* add_partial_specialization(fe_symbol* tmpl, template_header* h, name_locator* name,
                                                   decl_parse_state* state, bool initializer);

const member_partial* member_partial_of(const partial_specialization* p) {
  for (const member_partial& m : member_partials)
    if (m.partial == p) return &m;
  return nullptr;
}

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
  il_type* cls = r->place.member_class;
  // A static data member is defined only by a definition outside its class.
  storage_class sc = r->internal ? sc_static : (r->definition && !cls) ? sc_unspecified : sc_extern;
  // A member of the template's namespace, listed with the file scope's
  // variables (as function template instances are).
  il_variable* v = make_variable_of_type(sc, type, -1);
  if (r->home_namespace) v->header.parent_scope = r->home_namespace->namespace_scope;
  fe_symbol* s = alloc_symbol_like(cls ? sk_static_data_member : sk_variable, r->symbol, &v->header, v);
  if (cls) {
    set_member_parent_class(s, &v->header, cls);
    v->header.flags1 = static_cast<std::uint8_t>((v->header.flags1 & ~ehf1_access_mask) | r->place.access);
  }
  if (!dependent) add_entity_to_scope_level(0, v);
  v->variable_flags[2] |= vf2_template_instance;
  v->template_ref = r->header->entry;
  v->template_args = args;
  // Every unit that uses an instance defines it: the copies are weak (a
  // member's when its definition is read).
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

// Reads one declaration of the instance from the template's tokens, with
// the parameters of its header bound to the instance's arguments.
void read_instance_declaration(variable_instance* inst, const template_header* def, bool in_class) {
  variable_template_record* r = inst->tmpl;
  const bool member = r->place.member_class != nullptr;
  member_template_place place = r->place;
  place.defined_in_class = in_class;
  il_namespace* definition_namespace = r->definition_namespace;
  // A member's partial specialization: read where it was written.
  if (const member_partial* mp = inst->partial && def == inst->partial->header ? member_partial_of(inst->partial)
                                                                               : nullptr) {
    place.outer_header = mp->outer_header;
    place.outer_args = mp->outer_args;
    place.enclosing_header = mp->enclosing_header;
    place.enclosing_args = mp->enclosing_args;
    definition_namespace = mp->definition_namespace;
  }
  bool opened = false;
  bool class_scopes = false;
  il_namespace* home = member ? (in_class || place.outer_header ? nullptr : definition_namespace) : r->home_namespace;
  if (home) push_namespace_reactivation_scopes(home);
  if (member) opened = open_member_template_scopes(place, &class_scopes);
  push_template_declaration_scope(nullptr, r->symbol, false);
  declare_bound_template_params(def, inst->partial && def == inst->partial->header ? inst->partial_args : inst->args);
  source_position saved_horizon = lookup_horizon();
  set_lookup_horizon(def->end_position);
  variable_instance* saved = being_defined;
  int saved_depth = being_defined_depth;
  being_defined = inst;
  being_defined_depth = scope_stack_depth;
  if (in_class)
    parse_member_definition_tokens(place, def);
  else
    replay_instance_tokens(def, inst->partial && def == inst->partial->header ? inst->partial_args : inst->args);
  being_defined = saved;
  being_defined_depth = saved_depth;
  set_lookup_horizon(saved_horizon);
  pop_to_saved_scope_depth();
  if (member) close_member_template_scopes(place, opened, class_scopes);
  if (home) pop_namespace_reactivation_scopes();
}

// Reads the instance's declarations from the template's tokens: a
// member's declaration in its class, and the definition if any.
void read_instance(variable_instance* inst, bool in_class, bool definition) {
  variable_template_record* r = inst->tmpl;
  // Messages of the definition are the program's, not a candidate's that
  // is being tried.
  const int trial = diag_trial_depth;
  diag_trial_depth = 0;
  push_instantiation_context(false);
  pending_template_state outside = suspend_pending_template_state();
  set_instantiation_context(inst->symbol, &inst->requested_at);
  defining_chain.push_back(inst);
  // A partial specialization declared in the class stands for the
  // declaration there.
  const member_partial* mp = inst->partial ? member_partial_of(inst->partial) : nullptr;
  if (in_class && mp && mp->in_class) {
    read_instance_declaration(inst, inst->partial->header, true);
  } else if (in_class && mp) {
    // One written outside the class is its only declaration: the primary
    // template's in the class (and an initializer there) is not read.
  } else if (in_class && !r->header->malformed) {
    read_instance_declaration(inst, r->header, true);
  }
  if (mp && mp->in_class) {
    // Its declaration in the class, read above, is its definition too.
  } else if (definition && inst->partial) {
    read_instance_declaration(inst, inst->partial->header, false);
  } else if (definition && r->definition && !r->definition->malformed) {
    read_instance_declaration(inst, r->definition, false);
  }
  defining_chain.pop_back();
  set_instantiation_context(defining_chain.empty() ? nullptr : defining_chain.back()->symbol,
                            defining_chain.empty() ? nullptr : &defining_chain.back()->requested_at);
  resume_pending_template_state(outside);
  pop_to_saved_scope_depth();
  diag_trial_depth = trial;
}

// The instance's definition, read from the template's tokens with its
// parameters bound to the instance's arguments.
void define_instance(variable_instance* inst) {
  variable_template_record* r = inst->tmpl;
  const bool member = r->place.member_class != nullptr;
  if (inst->dependent || inst->specialized || inst->instantiated) return;
  // A class template instance's member: its partial specializations (and
  // definition) written outside the class template are made first.
  if (member && class_made_from_template(r->place.member_class) && r->symbol->identifier)
    make_instance_member_variable_template_declarations(r->place.member_class, r->symbol->identifier->name);
  if (inst->instantiated) return;
  // The most specialised partial specialization that matches, else the
  // primary template.
  bool ambiguous = false;
  inst->partial = choose_partial_specialization(r->partials, inst->args, &inst->partial_args, &ambiguous);
  if (ambiguous) {
    error_at_entity(840, &inst->requested_at, r->symbol);
    inst->partial = nullptr;
    return;
  }
  if (!r->definition && !member && !inst->partial) return;
  inst->instantiated = true;
  if (!instantiation_depth_allowed(static_cast<long>(defining_chain.size()), &inst->requested_at, r->symbol)) return;
  // A member's type (and an initializer there) come from its declaration
  // in the class.
  read_instance(inst, member, true);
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

void declare_member_variable_template(class_def_state* cs, name_locator* name, decl_parse_state* state) {
  template_header* h = take_template_header();
  const bool initializer = current_token.kind == tok_equal || current_token.kind == tok_lbrace;
  source_position position = name->identifier ? name->position : state->start_position;
  if (!name->identifier || (name->state_flags & nls_in_error) || !state->declared_type ||
      is_error_type(state->declared_type)) {
    skip_initializer(initializer);
    return;
  }
  if (name->name_flags & lnf_template_id) {
    // "template<class T> static constexpr int k<T*> = 2;": a partial
    // specialization of the class's member template k, read in the class.
    fe_symbol* primary = member_variable_template_named(cs->cls, name);
    if (!primary) {
      error_at(842, &position);
    } else if (partial_specialization* p = add_partial_specialization(primary, h, name, state, initializer)) {
      member_partials.push_back({p, true, nullptr, nullptr, nullptr, nullptr, nullptr});
    }
    skip_initializer(initializer);
    return;
  }
  if (state->specifier_flags & dsf_mutable) error_at(721, &state->specifier_position);
  il_type* type = declared_variable_type(state);
  // A constexpr member has its value where it is declared.
  if ((state->specifier_flags & dsf_constexpr) && !initializer) error_at(2588, &position);
  int depth = scope_stack_depth;
  while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
  fe_symbol* symbol = declare_symbol(name->identifier, position, sk_variable_template, depth, false);
  set_member_parent_class(symbol, nullptr, cs->cls);
  variable_template_record* r = attach_record(symbol, h);
  r->type = type;
  r->place = member_template_place{cs->cls, nullptr, nullptr, cs->current_access, true};
  state->entity = symbol;
  skip_initializer(initializer);
}

void define_member_variable_template(fe_symbol* tmpl, name_locator* name, decl_parse_state* state, bool initializer) {
  template_header* h = take_template_header();
  variable_template_record* r = record_of(tmpl);
  source_position position = name->position;
  il_type* type = declared_variable_type(state);
  if (state->storage_class_written != sc_unspecified) error_at(81, &state->storage_class_position);
  if (!r || (name->state_flags & nls_in_error) || !type || is_error_type(type)) {
  } else if (r->header->count != h->count) {
    diag_at_pos(ds_error, h->count < r->header->count ? 507 : 508, &position, &r->symbol->position);
  } else if (!template_param_lists_match(r->header, h, false) || !r->type || !types_are_equivalent(type, r->type, 0)) {
    error_at_entity(148, &position, r->symbol);
  } else if (r->definition) {
    diag_at_pos_entity(ds_error, 248, &position, &r->definition->position, r->symbol);
  } else {
    r->definition = h;
    h->kept = true;
    r->place.outer_header = member_definition_header(&r->place.outer_args);
    r->place.enclosing_header = member_definition_outer_header(&r->place.enclosing_args);
    int depth = scope_stack_depth;
    while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
    if (scope_stack[depth].kind == sck_namespace || scope_stack[depth].kind == sck_namespace_extension)
      r->definition_namespace = scope_stack[depth].namespace_entity;
    // Instances named before (all of a class template instance's, whose
    // members are defined at the end of the unit) are defined now.
    skip_initializer(initializer);
    initializer = false;
    for (variable_instance* i = r->instances; i; i = i->next)
      if (i->instantiated) read_instance(i, false, true);
  }
  state->entity = tmpl;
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
    diag_at_pos_entity(ds_error, 1464, pos, &inst->requested_at, inst->symbol);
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

namespace {

// Records the partial specialization of the template that the header and
// the name's arguments declare; null (after a message) when refused. The
// initializer is left to the caller.
partial_specialization* add_partial_specialization(fe_symbol* tmpl, template_header* h, name_locator* name,
                                                   decl_parse_state* state, bool initializer) {
  variable_template_record* r = record_of(tmpl);
  source_position position = name->position;
  const int errors = error_count;
  il_template_arg* pattern =
      r ? normalize_template_args(r->header, r->symbol, static_cast<il_template_arg*>(name->template_args), &position)
        : nullptr;
  if (!pattern && r && error_count == errors) error_at(500, &position);
  // A declaration alone adds nothing to match.
  if (!pattern || h->malformed || (name->state_flags & nls_in_error) || (!initializer && state->sclass == sc_extern))
    return nullptr;
  auto* p = static_cast<partial_specialization*>(fe_xmalloc(sizeof(partial_specialization)));
  *p = partial_specialization{nullptr, h, pattern};
  // Every parameter must be deducible from the pattern (the pattern then
  // matches itself). Named only where nothing is deduced ("A<T>::type"):
  // the first.
  if (!partial_specialization_matches(p, pattern)) {
    if (partial_specialization_params_deduced(p, tmpl, ds_error) && h->count > 0 && h->params[0].symbol)
      error_at_entity_entity(844, &position, h->params[0].symbol, tmpl);
    fe_free(p);
    return nullptr;
  }
  h->kept = true;
  partial_specialization** tail = &r->partials;
  while (*tail) tail = &(*tail)->next;
  *tail = p;
  // An instance already read from another declaration would have been
  // read from this one.
  for (variable_instance* i = r->instances; i; i = i->next)
    if (i->instantiated && !i->specialized && partial_specialization_matches(p, i->args))
      error_at_entity(847, &position, i->symbol);
  state->entity = tmpl;
  return p;
}

}  // namespace

void declare_variable_partial_specialization(fe_symbol* tmpl, name_locator* name, decl_parse_state* state,
                                             bool initializer) {
  template_header* h = take_template_header();
  variable_template_record* r = record_of(tmpl);
  member_partial where{};
  if (r && r->place.member_class) {
    // Outside the class: with a class template's header around it, read
    // for each instance of that class template.
    where.outer_header = member_definition_header(&where.outer_args);
    where.enclosing_header = member_definition_outer_header(&where.enclosing_args);
    int depth = scope_stack_depth;
    while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
    if (scope_stack[depth].kind == sck_namespace || scope_stack[depth].kind == sck_namespace_extension)
      where.definition_namespace = scope_stack[depth].namespace_entity;
  }
  partial_specialization* p = add_partial_specialization(tmpl, h, name, state, initializer);
  if (p && r->place.member_class) {
    where.partial = p;
    member_partials.push_back(where);
  }
  skip_initializer(initializer);
}

void explicitly_instantiate_variable(fe_symbol* tmpl, il_template_arg* args, const source_position* pos,
                                     unsigned char kind) {
  fe_symbol* s = variable_template_instance(tmpl, args, pos);
  if (!s || kind != 6) return;
  auto* v = static_cast<il_variable*>(s->data);
  // An explicit instantiation definition is emitted whether used or not.
  if (v->variable_flags[6] & vf6_defined) mark_entity_needed(v, iek_variable);
}

bool variable_instance_being_read() { return being_defined != nullptr && scope_stack_depth == being_defined_depth; }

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

std::uint8_t member_variable_template_access(const fe_symbol* tmpl) {
  const variable_template_record* r = record_of(tmpl);
  return r && r->place.member_class ? r->place.access : 0;
}

fe_symbol* member_variable_template_named(il_type* cls, const name_locator* name) {
  if (!cls || !name->identifier || (name->state_flags & nls_in_error)) return nullptr;
  fe_symbol* s = find_class_member(cls, name);
  s = s ? symbol_target(s) : nullptr;
  return s && s->kind == sk_variable_template ? s : nullptr;
}

bool is_variable_template_instance(const fe_symbol* s) {
  if (!s || s->kind != sk_variable || !s->data) return false;
  return (static_cast<const il_variable*>(s->data)->variable_flags[2] & vf2_template_instance) != 0;
}

void init_variable_templates_for_tu() {
  member_partials.clear();
  being_defined = nullptr;
  being_defined_depth = -1;
  defining_chain.clear();
}

bool variable_template_values_of(const fe_symbol* tmpl, variable_template_values* out,
                                 std::vector<variable_instance_values>* instances) {
  const variable_template_record* r = record_of(tmpl);
  if (!r || r->place.member_class || r->definition_namespace || being_defined || !defining_chain.empty()) return false;
  for (const partial_specialization* p = r->partials; p; p = p->next)
    if (member_partial_of(p)) return false;
  *out = variable_template_values{r->header, r->definition, r->type, r->home_namespace, r->internal, r->partials};
  instances->clear();
  for (const variable_instance* i = r->instances; i; i = i->next)
    instances->push_back({i->symbol, i->args, i->requested_at, i->dependent, i->specialized, i->instantiated});
  return true;
}

// The partial specialization an instance was read from is chosen again
// whenever it is to be read: a restored instance read already, or never
// read, keeps none.
void restore_variable_template(fe_symbol* tmpl, const variable_template_values& values,
                               const std::vector<variable_instance_values>& instances) {
  variable_template_record* r = attach_record(tmpl, values.header);
  r->definition = values.definition;
  if (values.definition) values.definition->kept = true;
  r->type = values.type;
  r->home_namespace = values.home_namespace;
  r->internal = values.internal;
  r->partials = values.partials;
  variable_instance** tail = &r->instances;
  for (const variable_instance_values& v : instances) {
    auto* inst = static_cast<variable_instance*>(fe_xmalloc(sizeof(variable_instance)));
    *inst = variable_instance{};
    inst->tmpl = r;
    inst->symbol = v.symbol;
    inst->args = v.args;
    inst->requested_at = v.requested_at;
    inst->dependent = v.dependent;
    inst->specialized = v.specialized;
    inst->instantiated = v.instantiated;
    *tail = inst;
    tail = &inst->next;
  }
}
