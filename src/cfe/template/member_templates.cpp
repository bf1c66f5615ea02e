// Member function templates: declared among a class's members (a template
// symbol in the class's member table, or among its constructors), defined
// there or outside the class, and their instances: member routines of the
// class made for calls, whose definitions are read from the template's
// tokens as members of the class.
#include "cfe/template/member_templates.h"
#include "cfe/class/friends.h"

#include <utility>
#include <vector>

#include "cfe/class/class_specifier.h"
#include "cfe/class/member_decls.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/template/definition_checks.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

bool is_class_key(token_kind k) { return k == tok_class || k == tok_struct || k == tok_union; }

// The class's functions (or function templates) of the name.
fe_symbol* existing_functions(il_type* cls, const identifier_entry* id) {
  for (fe_symbol* s = find_symbol_in_scope_table(class_member_names(cls), id); s; s = s->next_same_name) {
    if (s->identifier != id) continue;
    if (s->kind == sk_member_function || s->kind == sk_overloaded_function || s->kind == sk_function_template)
      return s;
    // Functions of a base named by a using-declaration: the template joins
    // them in one set.
    if (s->kind == sk_projection) {
      fe_symbol* t = symbol_target(s);
      if (t && (t->kind == sk_member_function || t->kind == sk_overloaded_function || t->kind == sk_function_template))
        return s;
    }
  }
  return nullptr;
}

int class_scope_depth(const il_type* cls) {
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].kind == sck_class_struct_union && scope_stack[d].assoc_entity == cls) return d;
  return -1;
}

// Reads a copy of the tokens as one member declaration of the class; the
// token after them is current again afterwards.
void replay_member_declaration(class_def_state* cs, const token_cache* tokens) {
  token_cache* copy = copy_template_tokens(tokens);
  replay_token_cache(copy);
  bool terminated = parse_member_declaration(cs);
  if (!terminated && current_token.kind == tok_semicolon) next_token();
  if (current_token.kind != tok_end_of_source) {
    error_at(65, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  release_token_cache(copy);
}

// The class being defined is a local class (or nested in one): a
// function's or a block's scope is around it.
bool in_local_class_scope() {
  for (int d = scope_stack_depth; d >= 0; --d) {
    const scope_kind k = scope_stack[d].kind;
    if (k == sck_function || k == sck_block) return true;
    if (k != sck_class_struct_union && k != sck_template_declaration) return false;
  }
  return false;
}

}  // namespace

void parse_member_template_declaration(class_def_state* cs) {
  if (current_token.kind == tok_export) subsystem_not_available("exported templates");
  source_position template_position = current_token.position;
  if (next_token_kind() != tok_less) {
    // An explicit instantiation belongs to a namespace.
    error_at(760, &template_position);
    next_token();
    release_token_cache(capture_template_tokens(nullptr, false));
    return;
  }
  next_token();
  const cpp_linkage_for_template linkage(&template_position);
  push_template_declaration_scope(nullptr, nullptr, true);
  template_header* h = scan_template_header();
  h->position = template_position;
  token_kind k = current_token.kind;
  if (h->count == 0) {
    // Only a namespace holds explicit specializations.
    error_at(792, &template_position);
    release_token_cache(capture_template_tokens(nullptr, false));
    pop_to_saved_scope_depth();
    release_template_header(h);
    return;
  }
  if (k == tok_template && next_token_kind() == tok_less) {
    // "template<class T> template<class U> friend int A<T>::f(U);": a
    // friend naming a member template of every instance of A.
    source_position inner_position = current_token.position;
    next_token();
    push_template_declaration_scope(nullptr, nullptr, true);
    template_header* inner = scan_template_header();
    inner->position = inner_position;
    if (current_token.kind != tok_friend || inner->count == 0 || h->count == 0)
      subsystem_not_available("nested template headers in a class");
    parse_friend_template(cs, inner, &template_position, h);
    pop_to_saved_scope_depth();
    pop_to_saved_scope_depth();
    if (!inner->kept) release_template_header(inner);
    release_template_header(h);
    return;
  }
  if (k == tok_template) subsystem_not_available("nested template headers in a class");
  if (k != tok_friend && in_local_class_scope()) {
    // A local class has no member templates (a friend template is 980's).
    error_at(439, &template_position);
    release_token_cache(capture_template_tokens(nullptr, false));
    pop_to_saved_scope_depth();
    release_template_header(h);
    return;
  }
  if (k == tok_using) {
    parse_alias_template_declaration(h);
    return;
  }
  if (k == tok_friend) {
    parse_friend_template(cs, h, &template_position);
    pop_to_saved_scope_depth();
    if (!h->kept) release_template_header(h);
    return;
  }
  if (is_class_key(k)) {
    parse_class_template_declaration(nullptr, h);
    return;
  }
  h->tokens = capture_template_tokens(&h->malformed, false);
  h->end_position = last_token_position(h->tokens);
  if (!h->malformed) {
    template_header* saved = swap_pending_template_header(h);
    int errors_before = error_count;
    function_template_record* outer_definition = swap_noted_function_template_definition(nullptr);
    replay_member_declaration(cs, h->tokens);
    function_template_record* defined = swap_noted_function_template_definition(outer_definition);
    bool taken = swap_pending_template_header(saved) != h;
    // Its body where it stands (once its class is complete).
    if (defined && error_count == errors_before && fe_settings.sw[opt_parse_templates])
      check_function_template_definition(defined, h);
    if (!taken && error_count == errors_before) subsystem_not_available("member templates other than functions and classes");
  }
  pop_to_saved_scope_depth();
  if (!h->kept) {
    release_token_cache(h->tokens);
    fe_free(h->params);
    fe_free(h);
  }
}

fe_symbol* declare_member_function_template(const member_function_decl* d) {
  template_header* h = take_template_header();
  il_type* cls = skip_typerefs(d->cls);
  name_locator* name = d->name;
  il_type* type = d->type;
  il_type* rt = skip_typerefs(type);
  if (!h || !name || !name->identifier || (name->state_flags & nls_in_error) || !rt || rt->kind != tk_routine)
    return nullptr;
  if (d->flags & mfd_virtual) {
    // A member function template cannot be virtual.
    error_at(776, &d->position);
    return nullptr;
  }
  if (d->kind == sfk_destructor) {
    error_at(789, &d->position);
    return nullptr;
  }
  if (name->name_flags & lnf_template_id) {
    // "template <class U> void f<U*>(U*);": not a partial specialization
    // (789 as where the class template's definition is checked).
    error_at(789, &d->position);
    return nullptr;
  }
  il_routine_type_supplement* rs = rt->routine.routine_supplement;
  rs->this_class = (d->flags & mfd_static) ? nullptr : cls;
  fe_symbol* symbol = nullptr;
  if (d->kind == sfk_constructor) {
    symbol = alloc_symbol(sk_function_template, name->identifier, d->position);
    symbol->flags1 |= sf1_not_bound;
    int depth = class_scope_depth(cls);
    if (depth >= 0) symbol->scope_number = scope_stack[depth].number;
    record_constructor_symbol(cls, symbol);
  } else if (fe_symbol* existing = existing_functions(cls, name->identifier)) {
    fe_symbol* set = nullptr;
    symbol = declare_member_symbol(existing, sk_function_template, name, false, &set);
    if (!set) return nullptr;
  } else {
    int depth = class_scope_depth(cls);
    symbol = declare_symbol(name->identifier, d->position, sk_function_template,
                            depth >= 0 ? depth : scope_stack_depth, false);
  }
  set_member_parent_class(symbol, nullptr, cls);
  if (d->kind == sfk_conversion) {
    // Found by the conversion's target type, not by name.
    if (symbol_class_supplement* cs = class_symbol_supplement(cls)) {
      symbol_list_node* n = alloc_symbol_list_node();
      n->symbol = symbol;
      n->next = cs->conversion_templates;
      cs->conversion_templates = n;
    }
  }
  function_template_record* r = attach_function_template_record(symbol, h, type);
  r->home_namespace = nullptr;
  r->member_class = cls;
  r->special_kind = static_cast<std::uint8_t>(d->kind);
  r->member_flags = d->flags;
  r->access = d->access;
  r->is_inline = (d->flags & (mfd_inline | mfd_definition | mfd_constexpr)) != 0;
  r->is_constexpr = (d->flags & mfd_constexpr) != 0;
  if (d->flags & mfd_definition) {
    r->definition = h;
    r->defined_in_class = true;
    // Its body is checked where it stands once the class is complete.
    note_function_template_definition(r);
  }
  return symbol;
}

bool define_member_template_outside(function_template_record* r, template_header* h) {
  if (r->definition) return false;
  r->definition = h;
  h->kept = true;
  r->defined_in_class = false;
  note_function_template_definition(r);
  r->outer_header = member_definition_header(&r->outer_args);
  r->enclosing_header = member_definition_outer_header(&r->enclosing_args);
  return true;
}

namespace {
il_type* instance_around(il_type* cls);
}  // namespace

// Whether the class is a class template instance or a class nested in one.
bool in_class_instance(il_type* cls) { return cls && class_instance_of(instance_around(cls)); }

void specialize_instance_member_template(function_template_record* r, template_header* h,
                                         const source_position* pos, bool definition) {
  if (r->specialized_for_instance) {
    take_enclosing_explicit_specialization();
    if (r->definition && definition) diag_at_pos_entity(ds_error, 248, pos, &r->definition->position, r->symbol);
    if (r->definition || !definition) return;
  } else {
    for (const function_instance* i = r->instances; i; i = i->next)
      if (i->queued && !i->specialized) {
        // An instance read from the template's definition was used.
        diag_at_pos_entity(ds_error, 1464, pos, &i->requested_at, r->symbol);
        return;
      }
  }
  take_enclosing_explicit_specialization();
  r->specialized_for_instance = true;
  r->definition = definition ? h : nullptr;
  if (definition) h->kept = true;
  r->defined_in_class = false;
  r->outer_header = nullptr;
  r->outer_args = nullptr;
  r->enclosing_header = nullptr;
  r->enclosing_args = nullptr;
}

function_template_record* find_member_template(il_type* cls, name_locator* name, const template_header* h,
                                               il_type* type) {
  cls = skip_typerefs(cls);
  if (!cls || !is_class_type(cls) || !name->identifier) return nullptr;
  // "A::A" names the constructors (the lookup marks the name only while
  // the class has none).
  bool constructor = (name->state_flags & nls_constructor_name) ||
                     (cls->header.symbol && cls->header.symbol->identifier == name->identifier);
  fe_symbol* set = constructor ? class_symbol_supplement(cls)->constructor : existing_functions(cls, name->identifier);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
    function_template_record* r = function_template_of(f);
    if (r && r->member_class == cls && same_function_template_signature(r, h, type)) return r;
  }
  return nullptr;
}

void finish_member_instance(const function_template_record* r, il_routine* routine, fe_symbol* s) {
  set_member_parent_class(s, &routine->header, r->member_class);
  routine->header.flags1 =
      static_cast<std::uint8_t>((routine->header.flags1 & ~ehf1_access_mask) | (r->access & ehf1_access_mask));
  routine->special_kind = static_cast<special_function_kind>(r->special_kind);
  routine->routine_flags[16] |= rf16_member_function;
  if (r->member_flags & mfd_static) routine->routine_flags[16] |= rf16_static_member;
  if (r->member_flags & mfd_explicit) routine->routine_flags[16] |= rf16_explicit;
  if (r->defined_in_class) routine->routine_flags[16] |= rf16_defined_in_class;
  // The attributes of the declaration in the class: a definition there is
  // read again for the instance with its own, but deprecation is reported
  // at calls made before that.
  if (r->defined_in_class) {
    attach_template_deprecation(r, routine);
    return;
  }
  attach_template_attributes(r, routine);
}

namespace {

// The class template instance whose scopes a member template of the class
// is read in: the class itself, or the instance it is a member class of
// ("vector<int>::_Temporary_value", whose members name "vector").
il_type* instance_around(il_type* cls) {
  for (il_type* c = cls; c; ) {
    if (class_instance_of(c)) return c;
    const fe_symbol* s = c->header.symbol;
    c = s && symbol_is_member(s) ? skip_typerefs(static_cast<il_type*>(s->parent)) : nullptr;
  }
  return cls;
}

// The class around a member class template's instance whose member
// template is defined in it (null for other classes).
il_type* enclosing_class_of_member_instance(const member_template_place& p) {
  il_type* cls = p.member_class;
  if (!p.defined_in_class || !class_instance_of(cls)) return nullptr;
  const fe_symbol* s = cls->header.symbol;
  return s && symbol_is_member(s) ? skip_typerefs(static_cast<il_type*>(s->parent)) : nullptr;
}

// The namespace a definition outside the class is read in: its class
// template's, or for a member class template's instance the enclosing
// template's.
il_namespace* home_of_outside_definition(const member_template_place& p) {
  const class_instance* inst = class_instance_of(p.member_class);
  if (inst && p.enclosing_header && inst->tmpl->member_class) inst = class_instance_of(inst->tmpl->member_class);
  return inst ? inst->tmpl->home_namespace : nullptr;
}

}  // namespace

bool open_member_template_scopes(const member_template_place& p, bool* class_scopes) {
  il_type* cls = p.member_class;
  *class_scopes = false;
  if (!p.defined_in_class && p.outer_header) {
    // The enclosing header of the definition outside the class names the
    // class template's parameters its own way.
    if (il_namespace* home = home_of_outside_definition(p)) push_namespace_reactivation_scopes(home);
    push_template_declaration_scope(nullptr, nullptr, false);
    if (p.enclosing_header) declare_bound_template_params(p.enclosing_header, p.enclosing_args);
    // The class template's name in the definition ("bs* q" in the body of
    // "bs<C>::f") is the instance's injected class name.
    if (il_type* around = instance_around(cls); class_instance_of(around))
      declare_injected_class_name(around->header.symbol)->flags2 |= sf2_injected_instance;
    declare_bound_template_params(p.outer_header, p.outer_args);
    return true;
  }
  if (il_type* enclosing = enclosing_class_of_member_instance(p)) {
    // The instance of a member class template: its enclosing classes, then
    // its parameters and injected name, then the class itself, as where it
    // was made (with the enclosing classes innermost, their member template
    // hid the injected name: "I(" in a constructor template named the
    // template "I").
    reactivate_class_scopes(enclosing);
    open_class_instance_scopes(cls);
    *class_scopes = reactivate_own_class_scope(cls);
    return true;
  }
  bool outer = open_class_instance_scopes(instance_around(cls));
  if (p.defined_in_class) *class_scopes = reactivate_class_scopes_ext(cls, !outer);
  return outer;
}

void close_member_template_scopes(const member_template_place& p, bool opened, bool class_scopes) {
  if (class_scopes) end_class_scope_reactivation();
  if (!opened) return;
  if (!p.defined_in_class && p.outer_header) {
    pop_to_saved_scope_depth();
    if (home_of_outside_definition(p)) pop_namespace_reactivation_scopes();
    return;
  }
  close_class_instance_scopes(instance_around(p.member_class));
  if (enclosing_class_of_member_instance(p)) end_class_scope_reactivation();
}

bool open_member_template_scopes(const function_template_record* r, bool* class_scopes) {
  return open_member_template_scopes(place_of_member_template(r), class_scopes);
}

void close_member_template_scopes(const function_template_record* r, bool opened, bool class_scopes) {
  close_member_template_scopes(place_of_member_template(r), opened, class_scopes);
}

void parse_member_definition_tokens(const member_template_place& p, const template_header* def) {
  class_def_state cs{};
  cs.cls = p.member_class;
  cs.current_access = p.access;
  cs.template_instance = class_instance_of(p.member_class) != nullptr;
  replay_member_declaration(&cs, def->tokens);
}

void parse_member_definition_tokens(const function_template_record* r, const template_header* def) {
  parse_member_definition_tokens(place_of_member_template(r), def);
}

member_template_place place_of_member_template(const function_template_record* r) {
  return member_template_place{r->member_class,    r->outer_header,     r->outer_args,   r->access,
                               r->defined_in_class, r->enclosing_header, r->enclosing_args};
}
