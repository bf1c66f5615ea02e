#include "cfe/template/class_templates.h"
#include "cfe/template/template_services.h"
#include "cfe/class/nested_instance_classes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/definition_checks.h"
#include "cfe/template/dependent_names.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "cfe/class/deferred_members.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/template_args.h"
#include "cfe/names/using_directives.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/implicit_inclusion.h"
#include "cfe/template/template_args.h"
#include "cfe/template/template_types.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

constexpr int template_record_word = 2;

std::vector<class_template_record*> all_records;
// Partial specializations a later declaration put aside: instances made
// from them still point at them.
std::vector<partial_specialization*>& set_aside_partials = *new std::vector<partial_specialization*>;
il_type* class_being_defined;
// Instances whose classes are being read, innermost last.
std::vector<class_instance*> instantiation_chain;
// Out-of-class members waiting for the end of the declarations.
struct pending_member {
  class_instance* inst;
  member_definition* def;
  // The routine the definition defines, once a reading found it unused
  // (null before): it is made when that routine is used.
  il_routine* routine = nullptr;
  // Made for a constant evaluation: the routine is needed however it
  // was reached.
  bool forced = false;
  // Read only to learn its routine: the body is left for later.
  bool probe = false;
  bool deferred = false;  // set by the reading that left the body for later
};
std::vector<pending_member> pending_members;

// "template<class T> template<class U> int A<T>::In<U>::f() {...}": a
// member of the member class template In of every instance of A (def's
// header is In's; its outer header A's).
struct outside_nested_member {
  class_template_record* owner;
  const char* member_class;
  member_definition* def;
  // "Outer<T*>::In<U>::f": the partial specialization of Outer that
  // declares In (null for the primary template's).
  const partial_specialization* partial;
  // "Outer<T>::A::In<U>::f": the classes, outermost first, that In is a
  // member of inside Outer.
  std::vector<const char*> nested;
  // "Outer<T>::In<U*>::B": the outer header of the partial specialization
  // of In written outside both that it is a member of (null: In's primary).
  const template_header* in_partial = nullptr;
};
std::vector<outside_nested_member>& outside_nested_members = *new std::vector<outside_nested_member>;

// The definitions above that are members of the instance: one of the
// member class template of an instance of their owner, both read from
// their primary templates.
std::vector<const char*> nested_class_names(const il_type* cls, const class_instance* inst);
bool same_names(const std::vector<const char*>& a, const std::vector<const char*>& b);
const cached_token* written_args_of(const template_header* h, const identifier_entry* name);
bool same_written_args(const cached_token* a, const template_header* a_outer, const template_header* a_inner,
                       const cached_token* b, const template_header* b_outer, const template_header* b_inner);
template <class F> void for_outside_nested_members(const class_instance* inst, F&& f) {
  const class_template_record* r = inst->tmpl;
  // The instance the member class template is in, maybe through classes
  // nested in it ("P<int>::A::C").
  const il_type* member_class = r->member_class ? skip_typerefs(r->member_class) : nullptr;
  const class_instance* enclosing = member_class ? enclosing_class_instance(member_class) : nullptr;
  if (!enclosing || enclosing->specialized || r->explicitly_specialized || !r->symbol || !r->symbol->identifier)
    return;
  // Read from a partial specialization written outside: its members
  // written outside too. One the enclosing instance's class declares takes
  // the definitions whose arguments as written are its own.
  const template_header* in_partial = nullptr;
  const partial_specialization* in_class = nullptr;
  for (const partial_specialization* p = r->partials; p; p = p->next)
    if (inst->pattern == p->header) {
      if (p->instance_own) return;
      if (p->outer) in_partial = p->outer;
      else in_class = p;
    }
  const cached_token* in_class_args = in_class ? written_args_of(in_class->header, r->symbol->identifier) : nullptr;
  if (in_class && !in_class_args) return;
  std::vector<const char*> nested;
  if (enclosing->cls != member_class) nested = nested_class_names(member_class, enclosing);
  for (const outside_nested_member& o : outside_nested_members)
    if (o.owner == enclosing->tmpl && o.in_partial == in_partial &&
        enclosing->pattern == (o.partial ? o.partial->header : o.owner->definition) &&
        std::strcmp(o.member_class, r->symbol->identifier->name) == 0 && same_names(o.nested, nested) &&
        (in_class ? o.def->partial_args && same_written_args(o.def->partial_args, o.def->outer_header, o.def->header,
                                                             in_class_args, enclosing->pattern, in_class->header)
                  : !o.def->partial_args))
      f(o.def);
}

// "extern template struct X<int>;": another unit defines the instance's
// members, but not the instances of its member templates.
// The scope of the nested class the definition's member is declared in;
// unmade (if given) tells whether a class on the way is not made yet.
const il_scope* defined_member_scope(const class_instance* inst, const member_definition* m,
                                     bool* unmade = nullptr);
// Whether another unit makes the member of an instance declared "extern
// template": not one this unit explicitly instantiates itself.
bool made_elsewhere(const pending_member& p) {
  if (!p.inst->instantiated_elsewhere || p.def->member_template) return false;
  if (p.routine) return !(p.routine->routine_flags[6] & rf6_explicitly_instantiated);
  if (!p.def->member_name && p.inst->members_explicitly_instantiated) return false;
  const il_scope* scope = p.def->member_name ? defined_member_scope(p.inst, p.def) : nullptr;
  for (const il_routine* r = scope ? scope->routines : nullptr; r; r = r->next)
    if (r->header.name && std::strcmp(r->header.name, p.def->member_name) == 0 &&
        (r->routine_flags[6] & rf6_explicitly_instantiated))
      return false;
  return true;
}
// The out-of-class member definition being read for an instance.
pending_member* member_being_made;

// "template<> struct X<int>::B {...};": while the instance is made for
// this head, its member class B is not made from the template.
const class_template_record* specialized_member_template;
const char* specialized_member_name;
il_template_arg* specialized_member_args;  // the instance's, normalized
// "X<int>::A::B::C": A and B, the member classes (outermost first) whose
// member C is specialized.
std::vector<const char*> specialized_member_outer;
class_instance* instance_awaiting_specialization;

bool is_dependent_arg(const il_template_arg* a) {
  if (a->arg_kind == tak_template) return template_param_of(a->value) >= 0;
  if (a->arg_kind == tak_type) return type_uses_template_params(static_cast<il_type*>(a->value));
  if (a->arg_kind == tak_nontype) {
    auto* c = static_cast<const il_constant*>(a->value);
    return c && c->kind == ck_template_param;
  }
  return false;
}

bool same_arg(const il_template_arg* a, const il_template_arg* b) {
  if (a->arg_kind != b->arg_kind) return false;
  if ((a->flags ^ b->flags) & (taf_in_pack | taf_pack_expansion)) return false;
  if (a->arg_kind == tak_skipped) return true;  // a pack's marker
  if (a->arg_kind == tak_template) return a->value == b->value;
  if (a->arg_kind == tak_type)
    return types_are_equivalent(static_cast<il_type*>(a->value), static_cast<il_type*>(b->value), 0) != 0;
  auto* x = static_cast<const il_constant*>(a->value);
  auto* y = static_cast<const il_constant*>(b->value);
  if (!x || !y) return x == y;
  if (same_nontype_value(x, y)) return true;
  // Values computed from parameters: the same when written alike.
  if (is_deferred_bound(x) || is_deferred_bound(y)) return same_deferred_value(x, y);
  if (x->kind == ck_template_param && y->kind == ck_template_param)
    return x->template_param.value16 == y->template_param.value16 && x->template_param.word16 == y->template_param.word16;
  return false;
}

bool same_arg_list(const il_template_arg* a, const il_template_arg* b) {
  for (; a && b; a = a->next, b = b->next)
    if (!same_arg(a, b)) return false;
  return !a && !b;
}

// Whether the template given fits the template template parameter's own
// parameter list (error 1013 when not).
bool template_fits_param(const template_param_info& p, il_template* given, const source_position* pos) {
  class_template_record* r = class_template_of(static_cast<fe_symbol*>(given->header.symbol));
  if (!r || template_param_lists_match(p.inner, r->header, true)) return true;
  error_at_entity_entity(1013, pos, r->symbol, p.symbol ? p.symbol : r->symbol);
  return false;
}

// The arguments matched with the parameters: defaults for the missing
// ones, non-type arguments converted to their parameter's type. Null
// (after a message where one is due) when they do not fit.
il_template_arg* normalize_args(class_template_record* r, il_template_arg* args, const source_position* pos) {
  return normalize_template_args(r->header, r->symbol, args, pos);
}

}  // namespace

bool same_template_arg_lists(const il_template_arg* a, const il_template_arg* b) { return same_arg_list(a, b); }
bool template_arg_is_dependent(const il_template_arg* a) { return is_dependent_arg(a); }

il_template_arg* template_args_without_markers(const il_template_arg* args) {
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  for (const il_template_arg* a = args; a; a = a->next) {
    if (a->arg_kind == tak_skipped) continue;
    il_template_arg* n = make_template_arg(a->arg_kind);
    n->flags = static_cast<std::uint8_t>(a->flags & ~taf_in_pack);
    n->value = a->value;
    *tail = n;
    tail = &n->next;
  }
  return head;
}

bool template_args_expand_over_params(const il_template_arg* args) {
  // A normalized list marks a pack before its elements; an expansion with
  // no marker before it stands for parameters that are no pack.
  for (const il_template_arg* a = args; a; a = a->next) {
    if (a->arg_kind == tak_skipped) return false;
    if (a->flags & taf_pack_expansion) return true;
  }
  return false;
}

il_template_arg* normalize_template_args(const template_header* h, fe_symbol* tmpl, il_template_arg* args,
                                         const source_position* pos) {
  std::vector<il_type*> types(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_constant*> values(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_template*> templates(static_cast<std::size_t>(h->count) + 1, nullptr);
  template_bindings b{h, types.data(), values.data(), nullptr, templates.data()};
  std::vector<template_pack_binding> packs(static_cast<std::size_t>(h->count) + 1);
  std::vector<std::uint8_t> element_flags;
  il_template_arg* cursor = nullptr;
  int i = 0;
  for (il_template_arg* a = template_arg_iter_begin(&cursor, args); a; a = template_arg_iter_next(&cursor), ++i) {
    if (i >= h->count) {
      error_at_entity(445, pos, tmpl);
      return nullptr;
    }
    const template_param_info& p = h->params[i];
    if (p.pack) {
      // The pack takes the rest ("Args..." stays an element).
      for (; a; a = template_arg_iter_next(&cursor)) {
        if (p.kind == tpk_type) {
          if (a->arg_kind != tak_type || !a->value) return nullptr;
          packs[i].elements.push_back(a->value);
        } else if (p.kind == tpk_template) {
          if (a->arg_kind != tak_template || !a->value || a->value == error_template_entity()) return nullptr;
          if (!(a->flags & taf_pack_expansion) && !template_fits_param(p, static_cast<il_template*>(a->value), pos))
            return nullptr;
          packs[i].elements.push_back(a->value);
        } else {
          if (a->arg_kind != tak_nontype || !a->value) return nullptr;
          auto* c = static_cast<il_constant*>(a->value);
          if (c->kind == ck_error) return nullptr;
          // The elements' type may name earlier parameters (T... v).
          il_type* target = type_uses_template_params(p.type) ? substitute_bound_params(p.type, &b) : p.type;
          if (!target) return nullptr;
          if (c->kind != ck_template_param && !type_uses_template_params(target)) {
            c = convert_nontype_arg(c, target, pos, true);
            if (!c) return nullptr;
          }
          packs[i].elements.push_back(c);
        }
        element_flags.push_back(static_cast<std::uint8_t>(a->flags & taf_pack_expansion));
      }
      packs[i].bound = true;
      ++i;
      break;
    }
    if (a->flags & taf_pack_expansion) {
      // A pack expanded into parameters that are no pack ("impl<0, U...>"):
      // its length is known only per instance, so the list stays as written
      // (without markers) until a substitution expands it.
      return template_args_without_markers(args);
    }
    if (p.kind == tpk_template) {
      if (a->arg_kind != tak_template || !a->value || a->value == error_template_entity()) return nullptr;
      templates[i] = static_cast<il_template*>(a->value);
      if (!template_fits_param(p, templates[i], pos)) return nullptr;
    } else if (p.kind == tpk_type) {
      if (a->arg_kind != tak_type || !a->value) return nullptr;
      types[i] = static_cast<il_type*>(a->value);
    } else {
      if (a->arg_kind != tak_nontype || !a->value) return nullptr;
      auto* c = static_cast<il_constant*>(a->value);
      if (c->kind == ck_error) return nullptr;
      // The placeholder of a default that is no integer ("T* p = nullptr"),
      // left over arguments that were parameters ("H = holder<T>"): read
      // for these arguments below, as are the defaults after it.
      if (c == p.default_value && p.default_tokens) break;
      if (c->kind == ck_template_param) {
        values[i] = c;
        continue;
      }
      // The parameter's type may name earlier parameters.
      il_type* target = type_uses_template_params(p.type) ? substitute_bound_params(p.type, &b) : p.type;
      if (!target) return nullptr;
      if (type_uses_template_params(target)) {
        values[i] = c;
        continue;
      }
      values[i] = convert_nontype_arg(c, target, pos, true);
      if (!values[i]) return nullptr;
    }
  }
  for (int j = i; j < h->count; ++j) {
    const template_param_info& p = h->params[j];
    if (p.pack) {
      packs[j].bound = true;  // empty
      continue;
    }
    if (!p.has_default) {
      error_at_entity(444, pos, tmpl);
      return nullptr;
    }
    if (p.kind == tpk_template) {
      templates[j] = p.default_template;
      if (!templates[j] || templates[j] == error_template_entity()) return nullptr;
      if (!template_fits_param(p, templates[j], pos)) return nullptr;
    } else if (p.kind == tpk_type) {
      types[j] = substitute_bound_params(p.default_type, &b);
      if (!types[j]) return nullptr;
      complete_named_instances(types[j]);
    } else {
      if (!p.default_value || p.default_value->kind == ck_error) return nullptr;
      if (p.default_tokens) {
        const class_template_record* r = tmpl ? class_template_of(tmpl) : nullptr;
        const template_home home{r ? r->member_class : nullptr, r ? r->home_namespace : nullptr};
        values[j] = deferred_default_value(h, home, j, types.data(), values.data(), false, packs.data());
      } else {
        values[j] = p.default_value;
      }
      if (!values[j]) return nullptr;
    }
  }
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  for (int j = 0; j < h->count; ++j) {
    if (h->params[j].pack) {
      // A marker, then the elements.
      il_template_arg* marker = make_template_arg(tak_skipped);
      *tail = marker;
      tail = &marker->next;
      for (std::size_t e = 0; e < packs[j].elements.size(); ++e) {
        il_template_arg* a = make_template_arg(h->params[j].kind == tpk_type      ? tak_type
                                               : h->params[j].kind == tpk_nontype ? tak_nontype
                                                                                  : tak_template);
        a->flags = static_cast<std::uint8_t>(taf_in_pack | element_flags[e]);
        a->value = packs[j].elements[e];
        *tail = a;
        tail = &a->next;
      }
      continue;
    }
    if (h->params[j].kind == tpk_template) {
      il_template_arg* a = make_template_arg(tak_template);
      a->value = templates[j];
      *tail = a;
      tail = &a->next;
      continue;
    }
    il_template_arg* a = make_template_arg(h->params[j].kind == tpk_type ? tak_type : tak_nontype);
    a->value = h->params[j].kind == tpk_type ? static_cast<void*>(types[j]) : static_cast<void*>(values[j]);
    *tail = a;
    tail = &a->next;
  }
  return head;
}

namespace {

// The index of the scope stack entry of the template's declaring scope, or
// -1 when it is not open.
int open_home_depth(const class_template_record* r) {
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].number == r->home_number) return d;
  return -1;
}

// Opens the template's declaring scope for an instantiation: only the file
// scope (and the template's namespaces) stay visible. Undone by
// close_home_scopes.
// A member template sees its class (and that class's template parameters).
struct opened_class_scopes {
  il_type* instance;  // whose parameters were bound (null: none)
  bool reactivated;
};
std::vector<opened_class_scopes> opened_member_classes;

void open_member_class_scopes(const class_template_record* r) {
  if (!r->member_class) return;
  opened_class_scopes o{};
  // A class nested in an instance ("P<int>::A"): that instance's
  // parameters.
  il_type* around = class_instance_of(r->member_class) ? r->member_class : nullptr;
  if (!around)
    if (class_instance* e = enclosing_class_instance(r->member_class)) around = e->cls;
  o.instance = around && open_class_instance_scopes(around) ? around : nullptr;
  o.reactivated = reactivate_class_scopes_ext(r->member_class, !o.instance);
  opened_member_classes.push_back(o);
}

void close_member_class_scopes(const class_template_record* r) {
  if (!r->member_class || opened_member_classes.empty()) return;
  opened_class_scopes o = opened_member_classes.back();
  opened_member_classes.pop_back();
  if (o.reactivated) end_class_scope_reactivation();
  if (o.instance) close_class_instance_scopes(o.instance);
}

void open_home_scopes(const class_template_record* r) {
  push_instantiation_context(false);
  if (r->home_namespace) push_namespace_reactivation_scopes(r->home_namespace);
  open_member_class_scopes(r);
}

void close_home_scopes(const class_template_record* r) {
  close_member_class_scopes(r);
  if (r->home_namespace) pop_namespace_reactivation_scopes();
  pop_to_saved_scope_depth();
}

// A new instance record of r, put last on its list: newest last, so that
// members are made in the order of the instances.
static class_instance* append_class_instance(class_template_record* r, il_type* cls, il_template_arg* args) {
  auto* inst = static_cast<class_instance*>(fe_xmalloc(sizeof(class_instance)));
  *inst = class_instance{};
  inst->tmpl = r;
  inst->cls = cls;
  inst->args = args;
  class_instance** tail = &r->instances;
  while (*tail) tail = &(*tail)->next;
  *tail = inst;
  return inst;
}

class_instance* make_instance(class_template_record* r, il_template_arg* args, bool dependent) {
  il_type* cls = make_type(static_cast<type_kind>(r->type_kind));
  fe_symbol* s = alloc_symbol_like(r->type_kind == tk_union ? sk_union : sk_class_or_struct, r->symbol,
                                   &cls->header, cls);
  il_class_type_supplement* cs = cls->class_part.class_supplement;
  cs->template_ref = r->header->entry;
  cs->template_args = args;
  cls->class_part.class_flags[ccf_class] |= ccf_class_template_instance;
  if (r->member_class) set_member_parent_class(s, &cls->header, r->member_class);
  class_instance* inst = append_class_instance(r, cls, args);
  inst->dependent = dependent;
  if (!dependent) {
    int home = open_home_depth(r);
    if (home >= 0) {
      add_type_to_scope_level(home, cls);
    } else {
      open_home_scopes(r);
      add_type_to_scope_level(scope_stack_depth, cls);
      close_home_scopes(r);
    }
  }
  return inst;
}

// Binds the parameter names of the header to the arguments in a new
// template declaration scope, with the template's name standing for the
// instance (its injected class name).
void bind_params(const template_header* h, il_template_arg* args, fe_symbol* template_symbol, il_type* instance) {
  push_template_declaration_scope(nullptr, template_symbol, false);
  if (instance) {
    fe_symbol* injected = declare_injected_class_name(instance->header.symbol);
    injected->flags2 |= sf2_injected_instance;
  }
  if (h) declare_bound_template_params(h, args);
}

// The scope an explicit specialization's definition and bodies are read
// in: the template's name is the specialization ("A() {}" is its
// constructor, "A(1)" makes one, ": A(0)" delegates), as in an instance.
void open_specialization_scope(fe_symbol* template_symbol, il_type* specialization) {
  bind_params(nullptr, nullptr, template_symbol, specialization);
}

}  // namespace

il_type* alias_use_expansion(il_type* type) {
  const class_instance* kept = class_instance_of(skip_typerefs(type));
  if (!kept || !kept->alias_expansion) return type;
  std::uint8_t q = get_type_qualifiers(type, 0);
  il_type* expansion = kept->alias_expansion;
  return q ? make_qualified_type(expansion, static_cast<std::uint8_t>(q | get_type_qualifiers(expansion, 0))) : expansion;
}

namespace {

// Deduces the partial specialization's parameters from the instance's
// arguments; the bound arguments in parameter order, or null.
il_template_arg* match_partial(const partial_specialization* p, il_template_arg* args) {
  const template_header* h = p->header;
  std::vector<il_type*> types(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_constant*> values(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<template_pack_binding> packs(static_cast<std::size_t>(h->count) + 1);
  std::vector<il_template*> templates(static_cast<std::size_t>(h->count) + 1, nullptr);
  template_bindings b{h, types.data(), values.data(), packs.data(), templates.data()};
  // Type arguments are compared with the pattern substituted once every
  // parameter is deduced: a parameter may be deduced after its first use.
  std::vector<std::pair<il_type*, il_type*>> checks;
  std::vector<std::pair<il_constant*, il_constant*>> value_checks;
  // Both lists are read flat (packs' markers aside); "Rest..." at the end
  // of the pattern takes the rest of the arguments.
  auto flat = [](const il_template_arg* x) {
    while (x && x->arg_kind == tak_skipped) x = x->next;
    return x;
  };
  auto take_rest = [&](const il_template_arg* expansion, const il_template_arg* rest) {
    if (expansion->arg_kind == tak_template) {
      // "C..." takes the rest of the templates.
      int i = template_param_of(expansion->value);
      if (i < 0 || i >= h->count || !h->params[i].pack || flat(expansion->next)) return false;
      for (; rest; rest = flat(rest->next)) {
        if (rest->arg_kind != tak_template) return false;
        packs[static_cast<std::size_t>(i)].elements.push_back(rest->value);
      }
      packs[static_cast<std::size_t>(i)].bound = true;
      return true;
    }
    if (expansion->arg_kind == tak_nontype) {
      // "N..." takes the rest of the values.
      auto* c = static_cast<il_constant*>(expansion->value);
      int i = c && c->kind == ck_template_param ? c->template_param.value16 - 1 : -1;
      if (i < 0 || i >= h->count || flat(expansion->next)) return false;
      for (; rest; rest = flat(rest->next)) {
        if (rest->arg_kind != tak_nontype) return false;
        packs[static_cast<std::size_t>(i)].elements.push_back(rest->value);
      }
      packs[static_cast<std::size_t>(i)].bound = true;
      return true;
    }
    std::vector<int> used = packs_used_by(static_cast<il_type*>(expansion->value), h);
    if (expansion->arg_kind != tak_type || used.empty() || flat(expansion->next)) return false;
    for (; rest; rest = flat(rest->next)) {
      if (rest->arg_kind != tak_type) return false;
      for (int i : used) types[static_cast<std::size_t>(i)] = nullptr;
      if (!deduce_from_type_exactly(static_cast<il_type*>(expansion->value), static_cast<il_type*>(rest->value), &b))
        return false;
      for (int i : used) {
        if (!types[static_cast<std::size_t>(i)]) return false;
        packs[static_cast<std::size_t>(i)].elements.push_back(types[static_cast<std::size_t>(i)]);
        types[static_cast<std::size_t>(i)] = nullptr;
      }
    }
    for (int i : used) packs[static_cast<std::size_t>(i)].bound = true;
    return true;
  };
  const il_template_arg* pat = flat(p->pattern);
  const il_template_arg* a = flat(args);
  for (; pat; pat = flat(pat->next), a = flat(a->next)) {
    if (pat->flags & taf_pack_expansion) {
      if (!take_rest(pat, a)) return nullptr;
      pat = a = nullptr;
      break;
    }
    if (!a || (a->flags & taf_pack_expansion)) return nullptr;
    if (pat->arg_kind != a->arg_kind) return nullptr;
    if (pat->arg_kind == tak_template) {
      // A template template parameter takes the template given.
      int i = template_param_of(pat->value);
      if (i >= 0 && i < h->count && h->params[i].kind == tpk_template) {
        if (templates[i] && templates[i] != a->value) return nullptr;
        templates[i] = static_cast<il_template*>(a->value);
      } else if (pat->value != a->value) {
        return nullptr;
      }
    } else if (pat->arg_kind == tak_type) {
      if (!deduce_from_type_exactly(static_cast<il_type*>(pat->value), static_cast<il_type*>(a->value), &b))
        return nullptr;
      // Between two patterns with expansions (partial ordering) the
      // deduction alone decides.
      if (!type_has_pack_expansion(static_cast<il_type*>(a->value)))
        checks.emplace_back(static_cast<il_type*>(pat->value), static_cast<il_type*>(a->value));
    } else {
      auto* pc = static_cast<il_constant*>(pat->value);
      auto* ac = static_cast<il_constant*>(a->value);
      if (pc && pc->kind == ck_template_param && pc->template_param.form == 0) {
        int i = pc->template_param.value16 - 1;
        if (i < 0 || i >= h->count) return nullptr;
        if (values[i] && !(values[i]->kind == ck_integer && ac->kind == ck_integer &&
                           compare_integer_constants(values[i], ac) == 0))
          return nullptr;
        values[i] = ac;
      } else if (is_deferred_bound(pc) && ac && ac->kind == ck_integer) {
        // A value over the parameters ("sizeof(T)", a default the pattern
        // left out): compared once they are deduced.
        value_checks.emplace_back(pc, ac);
      } else {
        // Read flat, a value before the pattern's "I..." ("B<N, 5, I...>")
        // is an element of the instance's pack without being marked one.
        il_template_arg written = *pat;
        written.flags = static_cast<decltype(written.flags)>((written.flags & ~taf_in_pack) | (a->flags & taf_in_pack));
        if (!same_arg(&written, a)) return nullptr;
      }
    }
  }
  if (pat || a) return nullptr;
  for (const auto& [pattern, given] : checks) {
    il_type* back = substitute_bound_params(pattern, &b);
    if (!back || !types_are_equivalent(back, alias_use_expansion(given), 0)) return nullptr;
  }
  for (const auto& [pattern, given] : value_checks) {
    il_constant* v = deferred_bound_for_bindings(pattern, &b);
    if (!v || v->kind != ck_integer || compare_integer_constants(v, given) != 0) return nullptr;
  }
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  for (int i = 0; i < h->count; ++i) {
    if (h->params[i].kind == tpk_template && !h->params[i].pack) {
      if (!templates[static_cast<std::size_t>(i)]) return nullptr;  // not deducible
      il_template_arg* n = make_template_arg(tak_template);
      n->value = templates[static_cast<std::size_t>(i)];
      *tail = n;
      tail = &n->next;
      continue;
    }
    if (h->params[i].pack) {
      if (!packs[static_cast<std::size_t>(i)].bound) return nullptr;
      il_template_arg* marker = make_template_arg(tak_skipped);
      *tail = marker;
      tail = &marker->next;
      for (void* e : packs[static_cast<std::size_t>(i)].elements) {
        il_template_arg* n = make_template_arg(h->params[i].kind == tpk_type      ? tak_type
                                               : h->params[i].kind == tpk_nontype ? tak_nontype
                                                                                  : tak_template);
        n->flags = taf_in_pack;
        n->value = e;
        *tail = n;
        tail = &n->next;
      }
      continue;
    }
    bool type = h->params[i].kind == tpk_type;
    if (type ? !types[i] : !values[i]) return nullptr;  // not deducible
    il_template_arg* n = make_template_arg(type ? tak_type : tak_nontype);
    n->value = type ? static_cast<void*>(types[i]) : static_cast<void*>(values[i]);
    *tail = n;
    tail = &n->next;
  }
  return head;
}

// A partial specialization's arguments as an instance's are kept: those
// left out take the primary template's defaults ("D<V<T>>" of
// "template<class T, class E = void> struct D" is "D<V<T>, void>").
il_template_arg* pattern_with_defaults(class_template_record* r, il_template_arg* args, const source_position* pos) {
  const template_header* primary = r->header;
  int written = 0;
  for (const il_template_arg* a = args; a; a = a->next, ++written)
    if (a->arg_kind == tak_skipped || (a->flags & taf_pack_expansion)) return args;
  if (written >= primary->count) return args;
  for (int i = 0; i < primary->count; ++i)
    if (primary->params[i].pack || (i >= written && !primary->params[i].has_default)) return args;
  il_template_arg* full = normalize_args(r, args, pos);
  return full ? full : args;
}

// Partial specializations of member class templates whose surplus
// arguments were reported at their class template's definition (each
// instance reads them again).
std::vector<source_position> surplus_args_reported;

bool surplus_args_reported_at(const source_position& pos) {
  for (const source_position& p : surplus_args_reported)
    if (compare_positions(p, pos) == 0) return true;
  return false;
}

void check_member_partial_arg_counts(const template_header* d);

// A partial specialization's pattern with more arguments than the primary
// template has parameters ("X<U*, int>" for template<class> struct X):
// 445, answering true.
bool too_many_pattern_args(class_template_record* r, const il_template_arg* args, const source_position* pos) {
  if (surplus_args_reported_at(*pos)) return true;
  int written = 0;
  for (const il_template_arg* a = args; a; a = a->next, ++written)
    if (a->arg_kind == tak_skipped || (a->flags & taf_pack_expansion)) return false;
  for (int i = 0; i < r->header->count; ++i)
    if (r->header->params[i].pack) return false;
  if (written <= r->header->count) return false;
  error_at_entity(445, pos, r->symbol);
  return true;
}

// Whether a's pattern is matched by b's parameters (a at least as
// specialised as b).
bool pattern_matches(const partial_specialization* a, const partial_specialization* b) {
  return match_partial(b, a->pattern) != nullptr;
}

// Whether the two patterns are the same up to the parameters' names.
bool same_pattern(const partial_specialization* a, const partial_specialization* b) {
  return a->header->count == b->header->count && pattern_matches(a, b) && pattern_matches(b, a);
}

// Whether a and b are one partial specialization: the same pattern with
// each of b's parameters standing for a's parameter at its own position
// ("<class T, class U> X<P<T, U>>" and "<class U, class T> X<P<T, U>>" are
// two). A bound argument not read as a parameter leaves it to the pattern.
bool same_partial_specialization(const partial_specialization* a, const partial_specialization* b) {
  if (!same_pattern(a, b)) return false;
  int i = 0;
  for (const il_template_arg* x = match_partial(b, a->pattern); x; x = x->next) {
    if (x->arg_kind == tak_skipped || (x->flags & taf_pack_expansion)) return true;
    int at = -1;
    if (x->arg_kind == tak_type) {
      at = template_param_position(static_cast<const il_type*>(x->value));
    } else if (x->arg_kind == tak_template) {
      at = template_param_of(x->value);
    } else {
      const auto* c = static_cast<const il_constant*>(x->value);
      if (c && c->kind == ck_template_param) at = c->template_param.value16 - 1;
    }
    if (at < 0) return true;
    if (at != i++) return false;
  }
  return true;
}

bool make_member(pending_member p);

// What a partial specialization's head may not be, reported at its name
// (answering true): a default template argument (843), the primary
// template's own parameters in order as its arguments (1454).
bool refuse_partial_specialization_head(class_template_record* r, const template_header* h, il_template_arg* args,
                                        const source_position* pos) {
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].has_default) {
      error_at(843, &h->params[i].default_position);
      return true;
    }
  bool own = h->count == r->header->count;
  int position = 0;
  for (const il_template_arg* a = args; a && own; a = a->next, ++position) {
    // A pack of the primary template's is left to the instances.
    if (a->arg_kind == tak_skipped || (a->flags & taf_pack_expansion) || position >= r->header->count ||
        r->header->params[position].pack || h->params[position].pack)
      own = false;
    else if (a->arg_kind == tak_type) own = template_param_position(static_cast<il_type*>(a->value)) == position;
    else if (a->arg_kind == tak_template) own = template_param_of(a->value) == position;
    else {
      const auto* c = static_cast<const il_constant*>(a->value);
      own = c && c->kind == ck_template_param && c->template_param.form == 0 && c->template_param.value16 - 1 == position;
    }
  }
  if (own && position == r->header->count) {
    error_at_str(1454, pos, r->symbol->identifier->name);
    return true;
  }
  return false;
}

// "C<T*, v>" of "template <class T, T v>" for a primary "template <class
// T, int v>" (or "template <class T, T v>"): the partial specialization's
// own parameter c, of a type over its parameters, written for the primary's
// parameter k of another type (its type with the arguments written before
// it), which each instance would have to convert it to.
bool parameter_of_other_type(const template_header* primary, const std::vector<const il_template_arg*>& written,
                             std::size_t k, const il_constant* c) {
  il_type* wanted = primary->params[k].type;
  if (!c->type || !type_uses_template_params(c->type) || !wanted) return false;
  if (type_uses_template_params(wanted)) {
    const std::size_t slots = static_cast<std::size_t>(primary->count) + 1;
    std::vector<il_type*> types(slots, nullptr);
    std::vector<il_constant*> values(slots, nullptr);
    std::vector<il_template*> templates(slots, nullptr);
    for (std::size_t j = 0; j < k; ++j) {
      if (written[j]->arg_kind == tak_type) types[j] = static_cast<il_type*>(written[j]->value);
      else if (written[j]->arg_kind == tak_nontype) values[j] = static_cast<il_constant*>(written[j]->value);
      else if (written[j]->arg_kind == tak_template) templates[j] = static_cast<il_template*>(written[j]->value);
    }
    template_bindings b{primary, types.data(), values.data(), nullptr, templates.data()};
    wanted = substitute_bound_params(wanted, &b);
    if (!wanted || is_error_type(wanted)) return false;
  }
  // (A parameter's type drops its top-level qualifiers: "const T" is T.)
  return !types_are_equivalent(skip_typerefs(wanted), skip_typerefs(c->type), 0);
}

// A value written for a non-type parameter whose type is over the partial
// specialization's parameters ("C<T, 1>" of "template <class T, T v>"), or
// one of its parameters that is of another type (parameter_of_other_type):
// 846 at the name, answering true.
bool refuse_value_of_dependent_type(const class_template_record* r, const il_template_arg* args,
                                    const source_position* pos) {
  const template_header* primary = r->header;
  std::vector<const il_template_arg*> written;
  for (const il_template_arg* a = args; a; a = a->next) {
    // Past a pack the positions no longer follow the parameters.
    if (a->arg_kind == tak_skipped || (a->flags & taf_pack_expansion)) break;
    written.push_back(a);
  }
  for (std::size_t k = 0; k < written.size() && static_cast<int>(k) < primary->count; ++k) {
    const template_param_info& param = primary->params[k];
    if (param.pack) break;
    if (param.kind != tpk_nontype || written[k]->arg_kind != tak_nontype) continue;
    const auto* c = static_cast<const il_constant*>(written[k]->value);
    if (!c) continue;
    if (c->kind == ck_template_param && c->template_param.form == 0) {
      if (!parameter_of_other_type(primary, written, k, c)) continue;
      error_at(846, pos);
      return true;
    }
    for (std::size_t j = 0; j < k; ++j)
      if (type_uses_template_param(param.type, static_cast<int>(j)) && template_arg_is_dependent(written[j])) {
        error_at(846, pos);
        return true;
      }
  }
  return false;
}

// Whether a member defined outside the template is the instance's: one of
// a partial specialization ("X<T*>::f") belongs to the instances read from
// it, one of the primary template to the others.
bool member_of_pattern(const class_instance* inst, const member_definition* m) {
  if (m->partial_header) return inst->pattern == m->partial_header;
  return !inst->pattern || inst->pattern == inst->tmpl->definition;
}

void queue_members(class_instance* inst) {
  for (member_definition* m = inst->tmpl->members; m; m = m->next)
    if (!m->member_class && member_of_pattern(inst, m)) pending_members.push_back({inst, m});
  for_outside_nested_members(inst, [&](member_definition* m) {
    if (!m->member_class) pending_members.push_back({inst, m});
  });
}

// The partial specialization whose pattern the arguments of a member
// defined outside the template are ("X<T*>::B", "X<bool, A>::f"); null,
// with *own set, for the template's own parameters in order ("X<T, A>").
const partial_specialization* outside_member_pattern(class_template_record* r, const template_header* h,
                                                     il_template_arg* args, bool* own) {
  *own = h->count == r->header->count;
  int position = 0;
  for (il_template_arg* a = args; a && *own; a = a->next, ++position) {
    if (a->arg_kind == tak_type && template_param_position(static_cast<il_type*>(a->value)) != position)
      *own = false;
    // "D<N + 1>": a value is the template's own only as its parameter.
    auto* c = a->arg_kind == tak_nontype ? static_cast<il_constant*>(a->value) : nullptr;
    if (c && (c->kind != ck_template_param || c->template_param.form != 0 ||
              c->template_param.value16 - 1 != position))
      *own = false;
  }
  if (*own) return nullptr;
  partial_specialization here{nullptr, const_cast<template_header*>(h),
                              pattern_with_defaults(r, args, &current_token.position)};
  for (const partial_specialization* p = r->partials; p; p = p->next)
    if (p->header->count == h->count && pattern_matches(&here, p) && pattern_matches(p, &here)) return p;
  return nullptr;
}

// The token after the "<...>" that starts at t (null when unbalanced).
cached_token* after_angles(cached_token* t) {
  int angles = 0;
  for (; t; t = t->next) {
    if (t->kind == tok_less) ++angles;
    if (t->kind == tok_greater) --angles;
    if (t->kind == tok_shift_right) angles -= 2;
    if (angles <= 0) break;
  }
  return t && angles == 0 ? t->next : nullptr;
}

// outside_member_pattern for the arguments as written from the "<" at first: null, with
// *own false, when they cannot be read here (a value over the parameters,
// "X<T, is_p<T>::value>", names no pattern); *read tells whether they were.
const partial_specialization* written_member_pattern(class_template_record* r, const template_header* h,
                                                     const cached_token* first, bool* own, bool* read = nullptr,
                                                     il_template_arg** args_read = nullptr) {
  *own = false;
  if (read) *read = false;
  std::vector<cached_token*> arg_tokens;
  const cached_token* end = after_angles(const_cast<cached_token*>(first));
  for (const cached_token* a = first; a && a != end; a = a->next) arg_tokens.push_back(const_cast<cached_token*>(a));
  if (!end) return nullptr;
  bool error = false;
  ++diag_trial_depth;
  int errors_before = error_count;
  // Read as the declaration's own header reads them: "R(A...)" has a
  // parameter pack only while a header with the pack is pending (else it
  // reads as the C ellipsis, "R(A, ...)", and names no pattern).
  template_header* outer = swap_pending_template_header(const_cast<template_header*>(h));
  il_template_arg* args = read_template_arg_tokens(arg_tokens, &error);
  swap_pending_template_header(outer);
  error = error || error_count != errors_before;
  --diag_trial_depth;
  if (error) return nullptr;
  if (read) *read = true;
  if (args_read) *args_read = args;
  return outside_member_pattern(r, h, args, own);
}

// "template<class T> void A<T&>::f() {}" where no partial specialization
// of A has the pattern A<T&>: the qualifier names an instance over the
// parameters that is no template's own class (incomplete when A itself is
// only declared).
void refuse_unknown_member_pattern(const class_template_record* r, const source_position* pos) {
  error_at(r->definition ? 500 : 70, pos);
}

// "template<> template<class U> int X<int>::g(U)": the header is a member
// template's of an instance, whose arguments name no pattern.
bool inside_explicit_specialization(const template_header* h) {
  const template_header* before = pending_template_header();
  return before && before != h && before->explicit_specialization && before->count == 0;
}

// A member class defined outside the template, made for an instance
// where it is needed (maybe inside a function body): read at the
// template's home, as the instance's class is.
void make_member_class(class_instance* inst, member_definition* m) {
  // A member class that needs another instance, whose member class needs
  // another, ...: counted with the instances being made.
  if (!instantiation_depth_allowed(static_cast<long>(instantiation_chain.size()), &inst->requested_at,
                                   inst->cls->header.symbol))
    return;
  instantiation_chain.push_back(inst);
  pending_template_state outside = suspend_pending_template_state();
  push_instantiation_context(false);
  make_member({inst, m});
  pop_to_saved_scope_depth();
  resume_pending_template_state(outside);
  instantiation_chain.pop_back();
}

// Whether the member class defined outside ("X<T>::M<U>::B", "...::B::C")
// is the one the explicit specialization being read replaces in the
// instance.
bool replaced_by_specialization(const class_instance* inst, const member_definition* m) {
  if (!specialized_member_name || specialized_member_template != inst->tmpl || !m->member_name ||
      std::strcmp(m->member_name, specialized_member_name) != 0)
    return false;
  if (!specialized_member_args || !same_arg_list(inst->args, specialized_member_args)) return false;
  if (m->nested_class_count != static_cast<int>(specialized_member_outer.size())) return false;
  for (int i = 0; i < m->nested_class_count; ++i)
    if (std::strcmp(m->nested_classes[i], specialized_member_outer[static_cast<std::size_t>(i)]) != 0) return false;
  return true;
}

void make_member_classes(class_instance* inst, bool after_specialization = false) {
  const bool specializing = specialized_member_template == inst->tmpl && specialized_member_name;
  // The others wait for the specialization (they may use it); a member of
  // a member class needs that class made first.
  if (specializing && !after_specialization && specialized_member_outer.empty()) {
    instance_awaiting_specialization = inst;
    return;
  }
  for (member_definition* m = inst->tmpl->members; m; m = m->next) {
    if (!m->member_class) continue;
    // A partial specialization's member classes are its instances' alone.
    if (!member_of_pattern(inst, m)) continue;
    if (specializing && specialized_member_outer.empty() && m->member_name &&
        std::strcmp(m->member_name, specialized_member_name) == 0)
      continue;
    make_member_class(inst, m);
  }
  for_outside_nested_members(inst, [&](member_definition* m) {
    if (m->member_class && !replaced_by_specialization(inst, m)) make_member_class(inst, m);
  });
}

// The class key (after attributes) and the tokens of a class template
// declaration up to its ";".
token_cache* capture_class_declaration(bool* malformed) {
  return capture_template_tokens(malformed, true);
}

}  // namespace

namespace {
class_template_record* new_record(fe_symbol* s, template_header* h, token_kind key, int depth);
}  // namespace

template_header* declare_template_param_template(fe_symbol* s, template_header* inner, int position, bool pack) {
  // Parameters at the same position with the same own list are one
  // stand-in, as type parameters at one position are one type: so the
  // declaration and the definition of a template name the same "C<T>".
  for (class_template_record* c : all_records)
    if (c->param_position == position + 1 && c->param_pack == pack &&
        template_param_lists_match(c->header, inner, false) && template_param_lists_match(inner, c->header, false)) {
      name_template_param_standin(s, c);
      release_template_header(inner);
      return c->header;
    }
  class_template_record* r = new_record(s, inner, tok_class, scope_stack_depth);
  r->param_position = position + 1;
  r->param_pack = pack;
  return inner;
}

void name_template_param_standin(fe_symbol* s, class_template_record* standin) {
  auto* supplement = static_cast<symbol_template_supplement*>(fe_xmalloc(sizeof(symbol_template_supplement)));
  *supplement = symbol_template_supplement{};
  supplement->words[0] = reinterpret_cast<std::uintptr_t>(standin->header->entry);
  supplement->words[template_record_word] = reinterpret_cast<std::uintptr_t>(standin);
  s->data = supplement;
}

int template_param_of(const void* tpl) {
  const auto* t = static_cast<const il_template*>(tpl);
  const class_template_record* r = t ? class_template_of(static_cast<const fe_symbol*>(t->header.symbol)) : nullptr;
  return r && r->param_position > 0 ? r->param_position - 1 : -1;
}

void complete_named_instances(il_type* type, int depth) {
  il_type* t = skip_typerefs(type);
  while (t && depth < 64 && (t->kind == tk_pointer || t->kind == tk_array)) {
    t = skip_typerefs(t->kind == tk_pointer ? t->pointer.pointee : t->array.element_type);
    ++depth;
  }
  class_instance* inst = t && depth < 64 ? class_instance_of(t) : nullptr;
  if (!inst || inst->dependent) return;
  for (il_template_arg* a = inst->args; a; a = a->next)
    if (a->arg_kind == tak_type) complete_named_instances(static_cast<il_type*>(a->value), depth + 1);
  if (!instance_waits_for_arguments(inst)) instantiate_class_instance(inst, nullptr);
}

bool instance_waits_for_arguments(const class_instance* inst) {
  for (const il_template_arg* a = inst->args; a; a = a->next) {
    if (a->arg_kind != tak_type || !a->value) continue;
    il_type* t = skip_typerefs(static_cast<il_type*>(a->value));
    while (t && t->kind == tk_array) t = skip_typerefs(t->array.element_type);
    if (!t || !is_class_type(t) || !(t->type_flags & tf_incomplete) || (t->class_part.class_flags[ccf_dependent] & 0x80))
      continue;
    // An instance named before its template was defined ("allocator<char16_t>"
    // in a typedef of a forward declaration) is made once it can be.
    class_instance* arg = class_instance_of(t);
    // An instance being read names others over itself ("__normal_iterator<
    // const T*, vector<T>>" in vector<T>): they are made as they are named.
    if (arg && arg->instantiating) continue;
    if (arg && !instance_waits_for_arguments(arg)) instantiate_class_instance(arg, nullptr);
    if (t->type_flags & tf_incomplete) return true;
  }
  return false;
}

class_template_record* class_template_of(const fe_symbol* s) {
  if (!s || s->kind != sk_class_template || !s->data) return nullptr;
  auto* supplement = static_cast<symbol_template_supplement*>(s->data);
  return reinterpret_cast<class_template_record*>(supplement->words[template_record_word]);
}

void stop_on_dependent_instance_member(const il_type* cls) {
  // "is_int<T>::value" in a function template's signature: the value is
  // only known per instance, which deduction does not compute yet. In a
  // trial read over another template's parameters it is unknown too: the
  // read fails (error 70, not shown) and the operand stays dependent.
  if (diag_trial_depth > 0) return;
  const class_instance* inst = class_instance_of(skip_typerefs(cls));
  if (inst && inst->dependent)
    subsystem_not_available("members of class template instances over a template's parameters in its declaration");
}

class_instance* class_instance_of(const il_type* cls) {
  cls = skip_typerefs(const_cast<il_type*>(cls));
  if (!cls || !is_class_type(const_cast<il_type*>(cls))) return nullptr;
  const il_class_type_supplement* cs = cls->class_part.class_supplement;
  if (!cs || !cs->template_ref || !cs->template_args) return nullptr;
  class_template_record* r = class_template_of(cs->template_ref->header.symbol);
  if (!r) return nullptr;
  for (class_instance* i = r->instances; i; i = i->next)
    if (i->cls == cls) return i;
  return nullptr;
}

bool class_is_explicit_specialization(const il_type* cls) {
  const class_instance* i = class_instance_of(cls);
  return i && i->specialized;
}

namespace {
// Never destroyed: the leak checker runs after static destructors.
std::unordered_set<const il_type*>& specialized_member_classes = *new std::unordered_set<const il_type*>;
}  // namespace

void note_member_class_specialized(const il_type* cls) { specialized_member_classes.insert(cls); }
std::vector<const il_type*> specialized_member_class_list() {
  return {specialized_member_classes.begin(), specialized_member_classes.end()};
}

bool class_made_from_template(const il_type* cls) {
  for (const il_type* c = skip_typerefs(cls); c && is_class_type(c);) {
    if (specialized_member_classes.count(c)) return false;
    const il_class_type_supplement* sup = c->class_part.class_supplement;
    if (sup && (sup->template_ref || sup->template_args)) return !class_is_explicit_specialization(c);
    const il_scope* s = c->header.parent_scope;
    c = s && s->kind == sck_class_struct_union ? static_cast<const il_type*>(s->associated_entity) : nullptr;
  }
  return false;
}

namespace {
void instantiate_class_instance_now(class_instance* inst, const source_position* pos);

// "template<class T> template<class U> struct A<T>::In {...};": the
// definition of a member class template of a class template, made for
// each instance of A with T bound to that instance's arguments.
struct outside_member_template {
  class_template_record* owner;
  const char* name;
  template_header* outer;
  template_header* inner;
  // "A<T*>::In": the partial specialization of A that declares In (null
  // for the primary template's).
  const partial_specialization* partial;
  // "A<T>::B::In": the classes, outermost first, that In is a member of
  // inside A.
  std::vector<const char*> nested;
};
// Never destroyed: the headers it holds stay reachable until the run ends
// (one unit per run), as those of the templates themselves do.
std::vector<outside_member_template>& outside_member_templates = *new std::vector<outside_member_template>;
// "template<class T> template<class U> struct A<T>::In<U*> {...};": a
// partial specialization of a member class template of a class template,
// given to In of each instance of A (its pattern read with T bound) when
// one of In's instances is first made.
struct outside_member_partial {
  class_template_record* owner;
  const char* name;
  template_header* outer;
  template_header* inner;
  const partial_specialization* partial;
  std::vector<const char*> nested;
  std::vector<const class_template_record*> given;  // the member templates that have it
  bool defined;  // a class body follows the head (else it only declares)
};
std::vector<outside_member_partial>& outside_member_partials = *new std::vector<outside_member_partial>;

// The outside definition of a member class template of a class template
// instance (null for none), and the arguments of the declaration the
// enclosing instance was read from (a partial specialization's own).
// The names of the classes from the instance's class down to cls, which
// is nested in it (outermost first; empty for the instance's own class).
std::vector<const char*> nested_class_names(const il_type* cls, const class_instance* inst) {
  std::vector<const char*> names;
  for (const il_type* c = cls; c && c != inst->cls && is_class_type(c);) {
    names.insert(names.begin(), c->header.symbol && c->header.symbol->identifier ? c->header.symbol->identifier->name
                                                                                 : "");
    const il_scope* sc = c->header.parent_scope;
    c = sc && sc->kind == sck_class_struct_union ? static_cast<const il_type*>(sc->associated_entity) : nullptr;
  }
  return names;
}

bool same_names(const std::vector<const char*>& a, const std::vector<const char*>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::strcmp(a[i], b[i]) != 0) return false;
  return true;
}

const outside_member_template* outside_definition(const class_template_record* r, il_template_arg** outer_args) {
  // The instance the member class template is in, maybe through classes
  // nested in it ("A<int>::B::In").
  const il_type* member_class = r->member_class ? skip_typerefs(r->member_class) : nullptr;
  class_instance* enclosing = member_class ? enclosing_class_instance(member_class) : nullptr;
  if (!enclosing || enclosing->specialized || r->explicitly_specialized || !r->symbol || !r->symbol->identifier)
    return nullptr;
  std::vector<const char*> nested;
  if (enclosing->cls != member_class) nested = nested_class_names(member_class, enclosing);
  for (const outside_member_template& o : outside_member_templates)
    if (o.owner == enclosing->tmpl && enclosing->pattern == (o.partial ? o.partial->header : o.owner->definition) &&
        std::strcmp(o.name, r->symbol->identifier->name) == 0 && same_names(o.nested, nested)) {
      *outer_args = enclosing->pattern_args;
      return &o;
    }
  return nullptr;
}

il_template_arg* scan_head_args(bool* error, bool instance = false);

// Headers of outside partial specializations declared first and then
// defined: the definition's header took their place.
std::vector<template_header*>& replaced_partial_headers = *new std::vector<template_header*>;

// A partial specialization read below that no template keeps, with its
// header (whose tokens are the outside declaration's own).
void release_given_partial(partial_specialization* p) {
  if (p->header) {
    p->header->tokens = nullptr;
    release_template_header(p->header);
  }
  fe_free(p);
}

// Reads the pattern of each outside partial specialization of r not read
// for it yet, with the enclosing template's parameters bound to the
// arguments of the instance r is a member of.
void give_outside_partials(class_template_record* r) {
  const il_type* member_class = r->member_class ? skip_typerefs(r->member_class) : nullptr;
  class_instance* enclosing = member_class ? enclosing_class_instance(member_class) : nullptr;
  if (!enclosing || enclosing->specialized || r->explicitly_specialized || !r->symbol || !r->symbol->identifier)
    return;
  std::vector<const char*> nested;
  if (enclosing->cls != member_class) nested = nested_class_names(member_class, enclosing);
  for (outside_member_partial& o : outside_member_partials) {
    if (o.owner != enclosing->tmpl || enclosing->pattern != (o.partial ? o.partial->header : o.owner->definition) ||
        std::strcmp(o.name, r->symbol->identifier->name) != 0 || !same_names(o.nested, nested) ||
        std::find(o.given.begin(), o.given.end(), r) != o.given.end())
      continue;
    o.given.push_back(r);
    pending_template_state outside = suspend_pending_template_state();
    open_home_scopes(r);
    bind_params(o.outer, enclosing->pattern_args, o.owner->symbol, nullptr);
    token_cache* copy = copy_template_tokens(o.outer->tokens);
    replay_token_cache(copy);
    next_token();  // "template"
    push_template_declaration_scope(nullptr, nullptr, false);
    template_header* inner = scan_template_header();
    // To the member's "<" at the head's outer level.
    int angles = 0;
    while (current_token.kind != tok_end_of_source &&
           !(angles == 0 && current_token.kind == tok_identifier && current_token.locator.identifier &&
             std::strcmp(current_token.locator.identifier->name, o.name) == 0 && next_token_kind() == tok_less)) {
      if (current_token.kind == tok_less) ++angles;
      if (current_token.kind == tok_greater) --angles;
      if (current_token.kind == tok_shift_right) angles -= 2;
      next_token();
    }
    bool error = current_token.kind == tok_end_of_source;
    il_template_arg* spec_args = nullptr;
    source_position pos = current_token.position;
    if (!error) {
      next_token();
      template_header* around = swap_pending_template_header(inner);
      spec_args = scan_head_args(&error, true);
      swap_pending_template_header(around);
    }
    while (current_token.kind != tok_end_of_source) next_token();
    il_template_arg* pattern = error ? nullptr : pattern_with_defaults(r, spec_args, &pos);
    pop_to_saved_scope_depth();
    next_token();
    release_token_cache(copy);
    pop_to_saved_scope_depth();
    close_home_scopes(r);
    resume_pending_template_state(outside);
    if (!pattern || inner->malformed) {
      release_template_header(inner);
      continue;
    }
    // The class is read from the definition's own tokens.
    inner->tokens = o.inner->tokens;
    inner->end_position = o.inner->end_position;
    inner->kept = true;
    auto* p = static_cast<partial_specialization*>(fe_xmalloc(sizeof(partial_specialization)));
    *p = partial_specialization{};
    p->header = inner;
    p->pattern = pattern;
    p->outer = o.outer;
    p->outer_args = enclosing->pattern_args;
    // Explicitly specialized for this instance already.
    bool replaced = false;
    for (const partial_specialization* q = r->partials; q && !replaced; q = q->next)
      replaced = q->instance_own && same_pattern(q, p);
    if (replaced) {
      release_given_partial(p);
      continue;
    }
    // A declaration and the definition of one pattern are one partial
    // specialization: the definition is the one read.
    p->declaration_only = !o.defined;
    partial_specialization* same = nullptr;
    for (partial_specialization* q = r->partials; q && !same; q = q->next)
      if (q->outer && !q->instance_own && (q->declaration_only || p->declaration_only) && same_pattern(q, p)) same = q;
    if (same) {
      if (same->declaration_only && !p->declaration_only) {
        // Instances made while only the declaration was seen name its
        // header as their pattern: it stays for the run.
        replaced_partial_headers.push_back(same->header);
        same->header = p->header;
        same->pattern = p->pattern;
        same->outer = p->outer;
        same->outer_args = p->outer_args;
        same->declaration_only = false;
        p->header = nullptr;
      }
      release_given_partial(p);
      continue;
    }
    partial_specialization** tail = &r->partials;
    while (*tail) tail = &(*tail)->next;
    *tail = p;
  }
}

// The instances a partial specialization written after them would have
// matched (below), reported once the definition's template scopes are
// closed: within them a message at one position is given once. Never
// destroyed, as the lists above.
struct partial_after_instances {
  source_position position;
  std::vector<fe_symbol*> instances;
};
partial_after_instances& refused_instances = *new partial_after_instances;

// A partial specialization of a member class template written outside
// after an instance of the member template it would match was made (each
// instance keeps the pattern it was made from): the member templates of
// the instances made so far take it now, and each such instance is an
// error.
void refuse_outside_partial_after_instances(const source_position& position) {
  refused_instances.position = position;
  for (std::size_t k = 0, n = all_records.size(); k < n; ++k) {
    class_template_record* c = all_records[k];
    bool made = false;
    for (const class_instance* i = c->member_class ? c->instances : nullptr; i && !made; i = i->next)
      made = i->instantiated;
    if (!made) continue;
    partial_specialization* before = c->partials;
    while (before && before->next) before = before->next;
    give_outside_partials(c);
    for (partial_specialization* p = before ? before->next : c->partials; p; p = p->next)
      for (class_instance* i = c->instances; i; i = i->next)
        if (i->instantiated && match_partial(p, i->args)) refused_instances.instances.push_back(i->cls->header.symbol);
  }
}

// The instances made from a template that a member class template's
// instance is nested in, innermost first.
std::vector<const class_instance*> enclosing_made_instances(const class_instance* inst) {
  std::vector<const class_instance*> around;
  for (const il_type* m = inst->tmpl->member_class; m;) {
    const class_instance* e = enclosing_class_instance(m);
    if (!e || e->specialized || !e->pattern) break;
    around.push_back(e);
    m = e->tmpl->member_class;
  }
  return around;
}

// The enclosing template's header of the outside definition an instance
// was read from (null for an instance read from another declaration).
const template_header* outside_pattern_outer_header(const class_instance* inst) {
  for (const partial_specialization* p = inst->tmpl->partials; p; p = p->next)
    if (p->outer && p->header == inst->pattern) return p->outer;
  il_template_arg* outer_args = nullptr;
  const outside_member_template* o = outside_definition(inst->tmpl, &outer_args);
  return o && inst->pattern == o->inner ? o->outer : nullptr;
}

// Binds that header's parameters (when there is one) as the definition
// names them; answers whether it did.
bool bind_outside_pattern_outer_params(const class_instance* inst) {
  if (inst->specialized || !outside_pattern_outer_header(inst)) return false;
  for (const partial_specialization* p = inst->tmpl->partials; p; p = p->next)
    if (p->outer && p->header == inst->pattern) {
      bind_params(p->outer, p->outer_args, nullptr, nullptr);
      return true;
    }
  il_template_arg* outer_args = nullptr;
  const outside_member_template* o = outside_definition(inst->tmpl, &outer_args);
  bind_params(o->outer, outer_args, o->owner->symbol, nullptr);
  return true;
}

}  // namespace

partial_specialization* choose_partial_specialization(partial_specialization* partials, il_template_arg* args,
                                                     il_template_arg** bound_args, bool* ambiguous) {
  partial_specialization* chosen = nullptr;
  *bound_args = nullptr;
  *ambiguous = false;
  for (partial_specialization* p = partials; p; p = p->next) {
    il_template_arg* bound = match_partial(p, args);
    if (!bound) continue;
    if (!chosen) {
      chosen = p;
      *bound_args = bound;
      continue;
    }
    bool pc = pattern_matches(p, chosen);
    bool cp = pattern_matches(chosen, p);
    if (pc && !cp) {
      chosen = p;
      *bound_args = bound;
      *ambiguous = false;
    } else if (pc == cp) {
      *ambiguous = true;
    }
  }
  return chosen;
}

bool partial_specialization_matches(const partial_specialization* p, il_template_arg* args) {
  return match_partial(p, args) != nullptr;
}

bool partial_specialization_params_deduced(const partial_specialization* p, fe_symbol* tmpl, int severity) {
  const template_header* h = p->header;
  bool all = true;
  for (int i = 0; i < h->count; ++i) {
    fe_symbol* param = h->params[i].symbol;
    bool deduced = false;
    for (const il_template_arg* a = p->pattern; a && !deduced; a = a->next) {
      if (a->arg_kind == tak_type) {
        deduced = type_deduces_template_param(static_cast<const il_type*>(a->value), i);
      } else if (a->arg_kind == tak_template) {
        deduced = template_param_of(a->value) == i;
      } else if (a->arg_kind == tak_nontype) {
        const auto* c = static_cast<const il_constant*>(a->value);
        deduced = c && c->kind == ck_template_param && c->template_param.form == 0 && c->template_param.value16 - 1 == i;
      }
    }
    if (param && !deduced) {
      diag_at_entity_entity(severity, 844, &h->params[i].position, param, tmpl);
      all = false;
    }
  }
  return all;
}

void instantiate_class_instance(class_instance* inst, const source_position* pos) {
  if (inst->dependent || inst->specialized || inst->instantiated || inst->instantiating || inst->choosing_pattern)
    return;
  // A class made while a candidate's declaration is tried: its errors are
  // the program's, not the candidate's failure.
  const int trial = diag_trial_depth;
  diag_trial_depth = 0;
  instantiate_class_instance_now(inst, pos);
  diag_trial_depth = trial;
}

namespace {
void instantiate_class_instance_now(class_instance* inst, const source_position* pos) {
  class_template_record* r = inst->tmpl;
  // The most specialised partial specialization that matches, else the
  // primary template.
  il_template_arg* chosen_args = nullptr;
  bool ambiguous = false;
  give_outside_partials(r);
  inst->choosing_pattern = true;
  partial_specialization* chosen = choose_partial_specialization(r->partials, inst->args, &chosen_args, &ambiguous);
  inst->choosing_pattern = false;
  if (ambiguous) {
    error_at_entity(840, pos, r->symbol);
    return;
  }
  template_header* h = chosen ? chosen->header : r->definition;
  // A member class template of a class template instance defined outside
  // both: its enclosing template's parameters stand for the instance's.
  il_template_arg* outer_args = nullptr;
  const outside_member_template* outside_def = h ? nullptr : outside_definition(r, &outer_args);
  if (outside_def) h = outside_def->inner;
  if (!h) return;  // declared only: the instance stays incomplete
  if (h->malformed) return;
  if (!instantiation_depth_allowed(static_cast<long>(instantiation_chain.size()), pos, r->symbol)) return;
  if (pos) inst->requested_at = *pos;
  inst->pattern = h;
  inst->pattern_args = chosen ? chosen_args : inst->args;
  inst->instantiating = true;
  instantiation_chain.push_back(inst);
  pending_template_state outside = suspend_pending_template_state();
  open_home_scopes(r);
  if (outside_def) bind_params(outside_def->outer, outer_args, outside_def->owner->symbol, nullptr);
  const bool outer_bound = chosen && chosen->outer;
  if (outer_bound) bind_params(chosen->outer, chosen->outer_args, nullptr, nullptr);
  bind_params(h, chosen ? chosen_args : inst->args, r->symbol, inst->cls);
  il_type* saved_class = class_being_defined;
  class_being_defined = inst->cls;
  set_instantiation_context(inst->cls->header.symbol, &inst->requested_at);
  source_position saved_horizon = lookup_horizon();
  set_lookup_horizon(h->end_position);
  replay_instance_tokens(h, inst->pattern_args);
  // A member template's instance is read where its class is reopened: its
  // scope is nested in that class's all the same.
  il_class_type_supplement* own = inst->cls->class_part.class_supplement;
  il_class_type_supplement* outer = r->member_class ? r->member_class->class_part.class_supplement : nullptr;
  if (own && own->member_scope && outer && outer->member_scope) own->member_scope->parent = outer->member_scope;
  set_lookup_horizon(saved_horizon);
  class_being_defined = saved_class;
  instantiation_chain.pop_back();
  set_instantiation_context(instantiation_chain.empty() ? nullptr : instantiation_chain.back()->cls->header.symbol,
                            instantiation_chain.empty() ? nullptr : &instantiation_chain.back()->requested_at);
  pop_to_saved_scope_depth();
  if (outside_def) pop_to_saved_scope_depth();
  if (outer_bound) pop_to_saved_scope_depth();
  close_home_scopes(r);
  resume_pending_template_state(outside);
  inst->instantiating = false;
  inst->instantiated = true;
  queue_members(inst);
  // A partial specialization's instance: its own member classes.
  make_member_classes(inst);
}
}  // namespace

class_instance* class_instance_for_args(class_template_record* r, il_template_arg* args, const source_position* pos,
                                        bool create) {
  il_template_arg* normalized = normalize_args(r, args, pos ? pos : &current_token.position);
  if (!normalized) return nullptr;
  for (class_instance* i = r->instances; i; i = i->next)
    if (same_arg_list(i->args, normalized)) return i;
  if (!create) return nullptr;
  bool dependent = r->param_position > 0;
  for (il_template_arg* a = normalized; a; a = a->next)
    if (is_dependent_arg(a)) dependent = true;
  return make_instance(r, normalized, dependent);
}

bool member_class_definition_specialized(const void* enclosing, const char* name) {
  if (!specialized_member_name || !name || instantiation_chain.empty()) return false;
  const class_instance* inst = instantiation_chain.back();
  if (inst->tmpl != specialized_member_template || !specialized_member_args ||
      !same_arg_list(inst->args, specialized_member_args) || std::strcmp(name, specialized_member_name) != 0)
    return false;
  if (specialized_member_outer.empty()) return inst->instantiating && inst->cls == enclosing;
  // C inside B inside the instance's member class A: the enclosing classes
  // from the innermost out.
  const auto* outer = static_cast<const il_type*>(enclosing);
  for (auto n = specialized_member_outer.rbegin(); n != specialized_member_outer.rend(); ++n) {
    if (!outer || !outer->header.name || std::strcmp(outer->header.name, *n) != 0 || !outer->header.parent_scope)
      return false;
    outer = static_cast<const il_type*>(outer->header.parent_scope->associated_entity);
  }
  return outer == inst->cls;
}

bool specializing_member_class(const char* name) {
  return specialized_member_name && name && std::strcmp(name, specialized_member_name) == 0;
}

il_type* take_class_instance_being_defined() {
  il_type* t = class_being_defined;
  class_being_defined = nullptr;
  return t;
}

namespace {

class_template_record* new_record(fe_symbol* s, template_header* h, token_kind key, int depth) {
  auto* supplement = static_cast<symbol_template_supplement*>(fe_xmalloc(sizeof(symbol_template_supplement)));
  *supplement = symbol_template_supplement{};
  auto* r = static_cast<class_template_record*>(fe_xmalloc(sizeof(class_template_record)));
  *r = class_template_record{};
  r->symbol = s;
  r->header = h;
  h->kept = true;
  r->type_kind = key == tok_union ? tk_union : key == tok_class ? tk_class : tk_struct;
  r->home_number = scope_stack[depth].number;
  if (scope_stack[depth].kind == sck_namespace || scope_stack[depth].kind == sck_namespace_extension)
    r->home_namespace = scope_stack[depth].namespace_entity;
  h->entry->header.symbol = s;
  set_il_entity_name_from_symbol(&h->entry->header, s);
  // Its name as a template template argument is qualified by the namespace.
  if (r->home_namespace && !r->home_namespace->is_alias)
    h->entry->header.parent_scope = r->home_namespace->namespace_scope;
  h->entry->templated_entity = nullptr;
  // The parameter list that template-id scanning reads (an IL entry: the
  // IL walks read and mark its prefix).
  il_template_param_list* list = make_template_param_list();
  il_template_param** tail = &list->params;
  for (int i = 0; i < h->count; ++i) {
    const template_param_info& p = h->params[i];
    il_template_param* e = make_template_param_entry();
    e->param_kind = p.kind == tpk_type ? 1 : p.kind == tpk_nontype ? 2 : 3;
    if (p.pack) e->byte |= 0x01;
    // Named for the " [with T=int]" of messages about an instance.
    if (p.name) set_il_entity_name(&e->header, p.name);
    e->entity = p.kind == tpk_type ? static_cast<void*>(p.type) : static_cast<void*>(p.param_constant);
    e->default_value = !p.has_default ? nullptr
                       : p.kind == tpk_template ? static_cast<void*>(p.default_template)
                       : p.kind == tpk_type ? static_cast<void*>(p.default_type)
                                            : static_cast<void*>(p.default_value);
    *tail = e;
    tail = &e->next;
  }
  h->entry->param_lists = list;
  supplement->words[0] = reinterpret_cast<std::uintptr_t>(h->entry);
  supplement->words[template_record_word] = reinterpret_cast<std::uintptr_t>(r);
  s->data = supplement;
  all_records.push_back(r);
  return r;
}

// Later declarations may give defaults the first did not.
void merge_defaults(class_template_record* r, const template_header* h) {
  if (h->count != r->header->count) return;
  il_template_param* e = r->header->entry->param_lists ? r->header->entry->param_lists->params : nullptr;
  for (int i = 0; i < h->count; ++i, e = e ? e->next : nullptr) {
    template_param_info& to = r->header->params[i];
    const template_param_info& from = h->params[i];
    if (e && !e->header.name && from.name) set_il_entity_name(&e->header, from.name);
    if (!from.has_default) continue;
    if (to.has_default) {
      error_at(308, &from.default_position);
      continue;
    }
    to.has_default = true;
    to.default_position = from.default_position;
    to.default_type = from.default_type;
    to.default_value = from.default_value;
    to.default_template = from.default_template;
    if (e)
      e->default_value = to.kind == tpk_template ? static_cast<void*>(to.default_template)
                         : to.kind == tpk_type   ? static_cast<void*>(to.default_type)
                                                 : static_cast<void*>(to.default_value);
  }
}

// A class template's arguments are taken in order: a parameter without a
// default (the declarations' defaults merged) may not follow one with a
// default, unless it is a pack ("template<class T = int, class U>").
void check_default_order(const template_header* h) {
  int last_default = -1;
  for (int i = 0; i < h->count; ++i) {
    if (h->params[i].has_default) {
      last_default = i;
    } else if (last_default >= 0 && !h->params[i].pack) {
      error_at(307, &h->params[last_default].position);
      return;
    }
  }
}

bool same_param_kinds(const template_header* a, const template_header* b) {
  if (a->count != b->count) return false;
  for (int i = 0; i < a->count; ++i) {
    if (a->params[i].kind != b->params[i].kind) return false;
    if (a->params[i].kind == tpk_nontype && !types_are_equivalent(a->params[i].type, b->params[i].type, 0))
      return false;
  }
  return true;
}

// Reads "<" arguments ">" of a specialization's head.
il_template_arg* scan_head_args(bool* error, bool instance) {
  next_token();  // "<"
  raise_stop_token(tok_greater);
  // A partial specialization's values over its parameters were refused
  // where it was declared: an instance reading it again leaves them be.
  bool value_over_params = false;
  il_template_arg* args = scan_template_args_by_form(true, nullptr, instance ? nullptr : &value_over_params);
  *error = *error || value_over_params;
  lower_stop_token(tok_greater);
  if (current_token.kind == tok_shift_right) split_shift_token();
  if (current_token.kind != tok_greater) {
    error_at(441, &current_token.position);
    *error = true;
    return nullptr;
  }
  next_token();
  return args;
}

}  // namespace

namespace {

// A header no template keeps (an explicit specialization's, one whose
// declaration failed) goes with its declaration.
void release_unkept_header(template_header* h) {
  if (h->kept) return;
  release_template_header(h);
}

void parse_class_template(template_header* h);
// The primary class template definition the declaration being read gives
// (at namespace scope), to be checked once it is read.
template_header* class_definition_to_check = nullptr;
// The same for a member class template's definition (or its partial
// specialization's) in a class, with that class.
struct member_class_template_definition {
  template_header* h;
  il_type* cls;
};
member_class_template_definition member_definition_in_class{};
// Those to check once the outermost class of their nest is complete,
// with the classes they are nested in, from the innermost.
struct member_class_template_of_class {
  template_header* h;
  std::vector<il_type*> nest;
};
std::vector<member_class_template_of_class> member_class_templates_to_check;

}  // namespace

bool class_template_held_in_record(const class_template_record* r) {
  for (const outside_member_template& o : outside_member_templates)
    if (o.owner == r) return false;
  return class_template_held_but_outside_member_templates(r);
}

bool class_template_held_but_outside_member_templates(const class_template_record* r) {
  for (const outside_member_partial& o : outside_member_partials)
    if (o.owner == r) return false;
  for (const outside_nested_member& o : outside_nested_members)
    if (o.owner == r) return false;
  return std::find(all_records.begin(), all_records.end(), r) != all_records.end();
}

std::vector<outside_member_class_template> outside_member_class_templates_of(const class_template_record* r) {
  std::vector<outside_member_class_template> found;
  for (const outside_member_template& o : outside_member_templates)
    if (o.owner == r) found.push_back({o.name, o.outer, o.inner, o.partial, o.nested});
  return found;
}

void add_restored_outside_member_class_template(class_template_record* r, const outside_member_class_template& o) {
  o.outer->kept = o.inner->kept = true;
  outside_member_templates.push_back({r, o.name, o.outer, o.inner, o.partial, o.nested});
}

// A class template restored from a precompiled header file: its record
// attached to its symbol as new_record attached it, its template entry's
// parameter list already made again with the entry.
class_template_record* attach_restored_class_template(fe_symbol* s, template_header* h, std::uint8_t type_kind,
                                                      il_namespace* home) {
  auto* supplement = static_cast<symbol_template_supplement*>(fe_xmalloc(sizeof(symbol_template_supplement)));
  *supplement = symbol_template_supplement{};
  auto* r = static_cast<class_template_record*>(fe_xmalloc(sizeof(class_template_record)));
  *r = class_template_record{};
  r->symbol = s;
  r->header = h;
  h->kept = true;
  r->type_kind = type_kind;
  r->home_namespace = home;
  r->home_number = home ? home->namespace_scope->number : scope_stack[0].number;
  supplement->words[0] = reinterpret_cast<std::uintptr_t>(h->entry);
  supplement->words[template_record_word] = reinterpret_cast<std::uintptr_t>(r);
  s->data = supplement;
  all_records.push_back(r);
  return r;
}

bool plain_class_nest(il_type* cls, bool complete, std::vector<il_type*>* nest) {
  nest->clear();
  for (il_type* c = skip_typerefs(cls); c;) {
    if (!is_class_type(c) || (c->type_flags & tf_dependent) ||
        (c->class_part.class_flags[ccf_class] & ccf_class_template_instance) ||
        (complete && is_incomplete_type(c)))
      return false;
    nest->push_back(c);
    const fe_symbol* s = c->header.symbol;
    if (!s) return false;
    c = symbol_is_member(s) ? skip_typerefs(static_cast<il_type*>(s->parent)) : nullptr;
  }
  return !nest->empty();
}

namespace {

void parse_alias_template(template_header* h);

}  // namespace

void parse_class_template_declaration(decl_parse_state* state, template_header* h) {
  (void)state;
  template_header* outer_definition = class_definition_to_check;
  class_definition_to_check = nullptr;
  member_definition_in_class = {};
  const int errors_before = error_count;
  begin_template_declaration_read();
  parse_class_template(h);
  end_template_declaration_read();
  // Its member bodies where they stand, for what depends on none of its
  // parameters.
  const scope_kind where = scope_stack[scope_stack_depth].kind;
  if (class_definition_to_check == h && error_count == errors_before && fe_settings.sw[opt_parse_templates] &&
      (where == sck_file || where == sck_namespace || where == sck_namespace_extension))
    check_class_template_members(h);
  // A member class template of a class that is no template's: once the
  // outermost class is complete (its bodies may name members declared
  // later).
  std::vector<il_type*> nest;
  if (member_definition_in_class.h == h && error_count == errors_before && fe_settings.sw[opt_parse_templates] &&
      where == sck_class_struct_union && plain_class_nest(member_definition_in_class.cls, false, &nest))
    member_class_templates_to_check.push_back({h, std::move(nest)});
  member_definition_in_class = {};
  class_definition_to_check = outer_definition;
  release_unkept_header(h);
}

void check_member_class_templates_of_classes() {
  if (member_class_templates_to_check.empty()) return;
  std::vector<member_class_template_of_class> pending;
  pending.swap(member_class_templates_to_check);
  const scope_kind where = scope_stack[scope_stack_depth].kind;
  if (where != sck_file && where != sck_namespace && where != sck_namespace_extension) return;
  for (member_class_template_of_class& m : pending) {
    std::vector<il_type*> nest;
    if (plain_class_nest(m.nest.front(), true, &nest) && nest == m.nest) check_class_template_members(m.h, nullptr, false, &nest);
  }
}

void parse_alias_template_declaration(template_header* h) {
  begin_template_declaration_read();
  parse_alias_template(h);
  end_template_declaration_read();
  release_unkept_header(h);
}

namespace {

// Records a member class definition of the template (its arguments must
// be the template's own parameters) and makes it for the instances made
// so far.
// The "::" of a head that the member's name follows, outside template
// arguments: the first after a template's arguments ("N::X<T>::B",
// "X<T>::A::B"), else the last before the base clause or body ("S::N",
// "N::S::I::B<U*>": the namespaces and classes before it are the owner's).
cached_token* head_scope_token(const template_header* h) {
  int angles = 0;
  cached_token* last = nullptr;
  token_kind before = tok_end_of_source;
  for (cached_token* t = h->tokens->first; t; before = t->kind, t = t->next) {
    if (t->kind == tok_less) ++angles;
    if (t->kind == tok_greater) --angles;
    if (t->kind == tok_shift_right) angles -= 2;
    if (angles != 0) continue;
    if (t->kind == tok_lbrace || t->kind == tok_colon || t->kind == tok_semicolon) break;
    if (t->kind != tok_colon_colon) continue;
    if (before == tok_greater || before == tok_shift_right) return t;
    last = t;
  }
  return last;
}

// The number of "::" in a head before its base clause or body, outside
// template arguments.
int head_scope_count(const template_header* h) {
  int angles = 0;
  int count = 0;
  for (cached_token* t = h->tokens->first; t; t = t->next) {
    if (t->kind == tok_less) ++angles;
    if (t->kind == tok_greater) --angles;
    if (t->kind == tok_shift_right) angles -= 2;
    if (angles != 0) continue;
    if (t->kind == tok_lbrace || t->kind == tok_colon || t->kind == tok_semicolon) break;
    if (t->kind == tok_colon_colon) ++count;
  }
  return count;
}

bool plain_name_token(const cached_token* m) {
  return m && m->kind == tok_identifier && m->payload_kind == cp_locator && m->payload.locator.identifier;
}

// A plain name that ends the head (not followed by "::" or "<").
bool last_name_token(const cached_token* m) {
  return plain_name_token(m) && !(m->next && (m->next->kind == tok_colon_colon || m->next->kind == tok_less));
}

// The member class a head "X<...>::B" names: B (null when it is not a
// plain identifier or is qualified further, which is not read yet).
const char* member_class_name(const template_header* h) {
  cached_token* t = head_scope_token(h);
  cached_token* m = t ? t->next : nullptr;
  return last_name_token(m) ? m->payload.locator.identifier->name : nullptr;
}

// "X<...>::A::B::C" with plain names only: C, with A and B in *outer.
const char* nested_member_path(const template_header* h, std::vector<const char*>* outer) {
  cached_token* t = head_scope_token(h);
  cached_token* a = t ? t->next : nullptr;
  outer->clear();
  while (plain_name_token(a) && a->next && a->next->kind == tok_colon_colon) {
    outer->push_back(a->payload.locator.identifier->name);
    a = a->next->next;
  }
  if (outer->empty() || !last_name_token(a)) {
    outer->clear();
    return nullptr;
  }
  return a->payload.locator.identifier->name;
}

// Whether the head names a member class of a member class: "X<...>::A::B"
// with plain identifiers after the template's arguments.
bool nested_member_class_head(const template_header* h) {
  cached_token* t = head_scope_token(h);
  int names = 0;
  for (cached_token* m = t ? t->next : nullptr; m && m->kind == tok_identifier; m = m->next) {
    ++names;
    if (!m->next || m->next->kind == tok_less) return false;
    if (m->next->kind != tok_colon_colon) return names > 1;
    m = m->next;
  }
  return false;
}

const cached_token* in_class_member_class_defined(const template_header* d, const identifier_entry* name);
bool declares_member_class_template(const template_header* d, const char* name);

void define_member_class_outside(class_template_record* r, template_header* h, il_template_arg* args,
                                 const source_position* pos) {
  if (!r || !r->header) return;
  const char* member_name = member_class_name(h);
  bool own_parameters = false;
  const partial_specialization* partial = outside_member_pattern(r, h, args, &own_parameters);
  // "X<T>::A::B": made for each instance, read as the instance's.
  const bool nested = !member_name && nested_member_class_head(h);
  if (!member_name && !nested) {
    // "X<T>::" with no plain member name after it.
    const cached_token* t = h->tokens->first;
    while (t && t->kind != tok_colon_colon) t = t->next;
    if (!t || !t->next || t->next->kind != tok_identifier) {
      error_at(40, pos);
      return;
    }
  }
  if (!own_parameters && !partial && (member_name || nested)) {
    // No partial specialization of that pattern declares it.
    refuse_unknown_member_pattern(r, pos);
    return;
  }
  if ((!member_name && !nested) || (!own_parameters && !partial)) {
    subsystem_not_available("member classes of partial specializations and nested member classes defined outside");
    return;
  }
  // "template<class T> struct X<T>::B;": B is declared in its class
  // already, and this names it again with nothing to declare.
  if (member_name) {
    const cached_token* t = head_scope_token(h);
    const cached_token* name = t ? t->next : nullptr;
    if (name && (!name->next || name->next->kind == tok_semicolon || name->next->kind == tok_end_of_source)) {
      error_at(64, &name->position);
      return;
    }
    // A member class template defined without its own header.
    if (declares_member_class_template(partial ? partial->header : r->definition, member_name)) {
      error_at_entity(778, name ? &name->position : pos, r->symbol);
      return;
    }
  }
  // Defined already, in the class or outside it.
  if (member_name) {
    const cached_token* name = head_scope_token(h)->next;
    const template_header* declaring = partial ? partial->header : r->definition;
    const cached_token* before = in_class_member_class_defined(declaring, name->payload.locator.identifier);
    for (const member_definition* d = r->members; d && !before; d = d->next)
      if (d->member_class && d->member_name && std::strcmp(d->member_name, member_name) == 0 &&
          d->partial_header == (partial ? partial->header : nullptr) && !d->nested_class_count)
        before = d->header->tokens->first;
    if (before) {
      report_member_defined_again(name, false, &before->position);
      return;
    }
  }
  auto* m = static_cast<member_definition*>(fe_xmalloc(sizeof(member_definition)));
  *m = member_definition{};
  m->header = h;
  m->member_name = member_name;
  m->member_class = true;
  m->partial_header = partial ? partial->header : nullptr;
  h->kept = true;
  member_definition** tail = &r->members;
  while (*tail) tail = &(*tail)->next;
  *tail = m;
  for (class_instance* i = r->instances; i; i = i->next)
    if (i->instantiated && !i->specialized && i->pattern == (partial ? partial->header : r->definition))
      make_member_class(i, m);
}

// "template<class T> struct S::N {...};": the definition of the member
// class template N of class S, declared in S.
void define_member_class_template(il_type* cls, template_header* h, const source_position* pos) {
  const char* member = member_class_name(h);
  if (!member) {
    error_at(40, pos);
    return;
  }
  class_template_record* r = nullptr;
  for (class_template_record* c : all_records)
    if (c->member_class == cls && c->symbol && c->symbol->identifier &&
        std::strcmp(c->symbol->identifier->name, member) == 0)
      r = c;
  if (!r) {
    error_at_type(245, pos, cls);
    return;
  }
  if (!same_param_kinds(r->header, h)) {
    error_at_entity(148, pos, r->symbol);
    return;
  }
  if (r->definition) {
    diag_at_pos_entity(ds_error, 248, pos, &r->symbol->position, r->symbol);
    return;
  }
  r->definition = h;
  h->kept = true;
}

// "template<> struct X<int> {...}": the instance of r for the arguments
// is this class of its own (read from h's tokens when it is a definition).
class_instance* define_explicit_specialization(class_template_record* r, il_template_arg* spec_args,
                                               template_header* h, bool definition, const source_position* pos) {
  source_position name_position = *pos;
  class_instance* inst = class_instance_for_args(r, spec_args, &name_position, true);
  if (!inst) return nullptr;
  if (inst->instantiated || inst->instantiating) {
    diag_at_pos_entity(ds_error, 1464, &name_position, &inst->requested_at, inst->cls->header.symbol);
    return nullptr;
  }
  if (inst->specialized && definition && !(inst->cls->type_flags & tf_incomplete)) {
    diag_at_pos_entity(ds_error, 248, &name_position, &inst->cls->header.symbol->position,
                       inst->cls->header.symbol);
    return nullptr;
  }
  inst->specialized = true;
  if (definition) {
    // The class is declared here, not at the template (a second
    // definition's message points here).
    inst->cls->header.symbol->position = name_position;
    inst->cls->header.position = name_position;
    // No template: its names are those declared before it anyway.
    source_position saved_horizon = lookup_horizon();
    set_lookup_horizon(null_source_position);
    class_being_defined = inst->cls;
    // Inside, the template's name is this class ("A() {}" is its
    // constructor), as in an instance made from the template.
    open_specialization_scope(r->symbol, inst->cls);
    pending_template_state outside = suspend_pending_template_state();
    replay_template_tokens(h->tokens, true);
    resume_pending_template_state(outside);
    pop_to_saved_scope_depth();
    class_being_defined = nullptr;
    set_lookup_horizon(saved_horizon);
  }
  return inst;
}

// Whether the head is "X<...>::M<" or "B::M<": a member class template's
// specialization.
bool member_template_head(const template_header* h) {
  cached_token* t = head_scope_token(h);
  cached_token* m = t ? t->next : nullptr;
  // "X<int>::A::B::M<char>": a member class template of a nested class.
  while (plain_name_token(m) && m->next && m->next->kind == tok_colon_colon) m = m->next->next;
  return plain_name_token(m) && m->next && m->next->kind == tok_less;
}

// Replays a member class specialization's tokens with the member it names
// (class `member` of template `tmpl`'s instance for `args`, through the
// nested classes `outer`) awaited by the instance maker; the instance that
// met it then makes its other member classes.
void replay_member_class_specialization(class_template_record* tmpl, il_template_arg* args, const char* member,
                                        const std::vector<const char*>& outer, template_header* h) {
  specialized_member_outer = outer;
  specialized_member_template = tmpl;
  specialized_member_name = member;
  specialized_member_args = args;
  instance_awaiting_specialization = nullptr;
  pending_template_state outside = suspend_pending_template_state();
  replay_template_tokens(h->tokens, true);
  resume_pending_template_state(outside);
  if (class_instance* inst = instance_awaiting_specialization) {
    instance_awaiting_specialization = nullptr;
    make_member_classes(inst, true);
  }
  specialized_member_template = nullptr;
  specialized_member_name = nullptr;
  specialized_member_args = nullptr;
  specialized_member_outer.clear();
}

// After a head read again from its tokens: whether a body or a base
// clause follows (a definition, not a declaration).
bool at_class_definition() {
  return current_token.kind == tok_lbrace || current_token.kind == tok_colon ||
         (cpp11_mode() && current_token.kind == tok_identifier && token_is_identifier("final"));
}

// The rest of the re-read head's tokens are dropped and the scopes opened
// for it closed.
void end_head_reread(token_cache* copy) {
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  release_token_cache(copy);
  pop_to_saved_scope_depth();
}

// "template<> template<> struct X<int>::M<char>::B {...}": the member
// class B of the instance M<char> of the member class template M (or a
// class nested in it, "M<char>::B::C") is the program's own class. The
// current token is the "::" after M's arguments.
void define_member_class_of_member_template_instance(class_template_record* r, il_template_arg* args,
                                                     template_header* h, token_cache* copy,
                                                     const source_position* pos) {
  // "M<char>::B::C": C nested in B, the classes on the way kept in order.
  std::vector<const char*> outer_members;
  const identifier_entry* member = nullptr;
  source_position member_position = current_token.position;
  while (current_token.kind == tok_colon_colon) {
    if (member) outer_members.push_back(member->name);
    next_token();  // "::"
    member = current_token.kind == tok_identifier ? current_token.locator.identifier : nullptr;
    member_position = current_token.position;
    if (!member) break;
    next_token();
  }
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  release_token_cache(copy);
  pop_to_saved_scope_depth();
  if (!member) {
    error_at(40, &member_position);
    return;
  }
  il_template_arg* normalized = normalize_args(r, args, pos);
  if (!normalized) return;
  replay_member_class_specialization(r, normalized, member->name, outer_members, h);
}

// "template<> template<> struct X<int>::M<char> {...}" and "template<>
// struct B::M<char> {...}": an explicit specialization of the member class
// template M of the class named first (an instance of X made now). The
// current token is the "::" after that class.
void define_member_template_specialization(il_type* owner, template_header* h, token_cache* copy) {
  next_token();  // "::"
  identifier_entry* member = current_token.locator.identifier;
  source_position member_position = current_token.position;
  next_token();
  // "X<int>::A::M<char>": M is a member of the class A nested in X<int>.
  while (current_token.kind == tok_colon_colon && owner) {
    fe_symbol* s = member ? find_symbol_in_scope_table(class_member_names(owner), member) : nullptr;
    while (s && s->identifier != member) s = s->next_same_name;
    il_type* nested = s && (s->kind == sk_class_or_struct || s->kind == sk_union) && s->data
                          ? skip_typerefs(static_cast<il_type*>(s->data))
                          : nullptr;
    if (!nested || !is_class_type(nested)) {
      error_at_str_entity(136, &member_position, member ? member->name : "", owner->header.symbol);
      while (current_token.kind != tok_end_of_source) next_token();
      next_token();
      release_token_cache(copy);
      pop_to_saved_scope_depth();
      return;
    }
    owner = nested;
    make_nested_instance_class(owner);  // a member class kept until used
    next_token();  // "::"
    member = current_token.locator.identifier;
    member_position = current_token.position;
    next_token();
  }
  class_template_record* r = nullptr;
  for (class_template_record* c : all_records)
    if (c->member_class == owner && c->symbol && c->symbol->identifier &&
        std::strcmp(c->symbol->identifier->name, member->name) == 0)
      r = c;
  bool error = false;
  il_template_arg* args = r ? scan_head_args(&error) : nullptr;
  // "X<int>::M<char>::B": a member class of the instance M<char>, not M's
  // own specialization: the head is read again with B kept from the
  // template, as for "template<> struct X<int>::B".
  if (r && !error && current_token.kind == tok_colon_colon) {
    define_member_class_of_member_template_instance(r, args, h, copy, &member_position);
    return;
  }
  bool definition = at_class_definition();
  end_head_reread(copy);
  if (!r) {
    error_at_str(866, &member_position, member->name);
    return;
  }
  if (error) return;
  open_member_class_scopes(r);
  class_instance* inst = define_explicit_specialization(r, args, h, definition, &member_position);
  close_member_class_scopes(r);
  // Its names are found through the enclosing class, as an instance's are.
  il_class_type_supplement* own = inst ? inst->cls->class_part.class_supplement : nullptr;
  il_class_type_supplement* outer = owner->class_part.class_supplement;
  if (own && own->member_scope && outer && outer->member_scope) own->member_scope->parent = outer->member_scope;
}

// "template<> template<class U> struct X<int>::M {...}": the member class
// template M of the instance X<int> gets a definition of its own, which its
// instances are read from (the template's declaration of M no longer
// applies to them).
void specialize_member_class_template(class_template_record* owner, il_template_arg* spec_args, template_header* h,
                                      bool definition, const source_position* pos) {
  const char* member = member_class_name(h);
  if (!member) {
    error_at(40, pos);
    return;
  }
  class_instance* inst = class_instance_for_args(owner, spec_args, pos, true);
  if (!inst) return;
  instantiate_class_instance(inst, pos);
  class_template_record* r = nullptr;
  for (class_template_record* c : all_records)
    if (c->member_class == inst->cls && c->symbol && c->symbol->identifier &&
        std::strcmp(c->symbol->identifier->name, member) == 0)
      r = c;
  if (!r) {
    error_at_str_entity(136, pos, member, inst->cls->header.symbol);
    return;
  }
  if (!same_param_kinds(r->header, h)) {
    error_at_entity(148, pos, r->symbol);
    return;
  }
  for (class_instance* i = r->instances; i; i = i->next)
    if (i->instantiated || i->instantiating) {
      diag_at_pos_entity(ds_error, 1464, pos, &i->requested_at, r->symbol);
      return;
    }
  if (r->explicitly_specialized && r->definition && definition) {
    diag_at_pos_entity(ds_error, 248, pos, &r->definition->position, r->symbol);
    return;
  }
  r->explicitly_specialized = true;
  for (partial_specialization* p = r->partials; p; p = p->next) set_aside_partials.push_back(p);
  r->partials = nullptr;
  r->definition = definition ? h : nullptr;
  if (definition) h->kept = true;
}

// "template<> template<class U> struct X<int>::M<U*> {...}": a partial
// specialization of the member class template M of the instance X<int>
// only (X<long>::M keeps the template's own declarations of M). The
// current token is the "::" after X's arguments; the tokens and scopes of
// the head are given back here.
void partially_specialize_instance_member(class_template_record* owner, il_template_arg* owner_args,
                                          template_header* h, token_cache* copy, const source_position* pos) {
  next_token();  // "::"
  const identifier_entry* member = current_token.locator.identifier;
  source_position member_position = current_token.position;
  next_token();
  class_instance* inst = owner ? class_instance_for_args(owner, owner_args, pos, true) : nullptr;
  if (inst) instantiate_class_instance(inst, pos);
  const bool complete = inst && !(inst->cls->type_flags & tf_incomplete);
  class_template_record* r = nullptr;
  for (class_template_record* c : complete && member ? all_records : std::vector<class_template_record*>{})
    if (c->member_class == inst->cls && c->symbol && c->symbol->identifier == member) r = c;
  bool error = false;
  il_template_arg* args = nullptr;
  if (r) {
    template_header* outside = swap_pending_template_header(h);
    args = scan_head_args(&error);
    swap_pending_template_header(outside);
  }
  bool definition = at_class_definition();
  end_head_reread(copy);
  if (!inst) return;  // the arguments do not fit X (reported)
  if (!complete) {
    error_at(70, pos);
    return;
  }
  if (!r) {
    error_at_str_entity(136, &member_position, member ? member->name : "", inst->cls->header.symbol);
    return;
  }
  if (error || h->malformed) return;
  for (il_template_arg* a = args; a; a = a->next)
    if ((a->flags & taf_pack_expansion) && a->next) {
      error_at(2612, &member_position);
      return;
    }
  if (!definition || too_many_pattern_args(r, args, &member_position)) return;
  // The declaration around it ended at the class's "}" (its ";" is read
  // after it): the class's tokens take a ";" of their own, as a class
  // definition's do.
  cached_token* last = nullptr;
  for (cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; t = t->next) last = t;
  if (last && last->kind == tok_rbrace) {
    drop_last_cached_token(h->tokens);
    append_cached_token(h->tokens, alloc_cached_token(last->position, last->serial, tok_semicolon));
    append_end_token_to_cache(h->tokens);
  }
  auto* p = static_cast<partial_specialization*>(fe_xmalloc(sizeof(partial_specialization)));
  *p = partial_specialization{};
  p->header = h;
  h->kept = true;
  p->pattern = pattern_with_defaults(r, args, &member_position);
  p->instance_own = true;
  give_outside_partials(r);
  // The enclosing template's partial specialization of that pattern is
  // this one for the instance: explicitly specialized, it gives way.
  for (partial_specialization** q = &r->partials; *q;) {
    if (!same_pattern(*q, p)) {
      q = &(*q)->next;
      continue;
    }
    if ((*q)->instance_own) {
      diag_at_pos_entity(ds_error, 248, &member_position, &(*q)->header->position, r->symbol);
      // Refused: its header and tokens go with it.
      h->kept = false;
      fe_free(p);
      return;
    }
    set_aside_partials.push_back(*q);
    *q = (*q)->next;
  }
  partial_specialization** tail = &r->partials;
  while (*tail) tail = &(*tail)->next;
  *tail = p;
  for (class_instance* i = r->instances; i; i = i->next)
    if (i->instantiated && match_partial(p, i->args)) error_at_entity(847, &member_position, i->cls->header.symbol);
}

void parse_class_template(template_header* h) {
  token_kind key = current_token.kind;
  h->tokens = capture_class_declaration(&h->malformed);
  h->end_position = last_token_position(h->tokens);
  if (header_has_packs(h) && !h->malformed) check_header_pack_uses(h);
  int depth = scope_stack_depth;
  while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
  // Read the head again from the tokens: the name and a specialization's
  // arguments.
  token_cache* copy = copy_template_tokens(h->tokens);
  replay_token_cache(copy);
  next_token();  // the class key
  while (current_token.kind == tok_lbracket || current_token.kind == tok_attribute ||
         current_token.kind == tok_alignas) {
    if (current_token.kind == tok_attribute || current_token.kind == tok_alignas) next_token();
    if (current_token.kind == tok_lparen || current_token.kind == tok_lbracket) skip_balanced_tokens_ext(false);
    if (current_token.kind == tok_rparen || current_token.kind == tok_rbracket) next_token();
  }
  bool error = false;
  identifier_entry* name = nullptr;
  source_position name_position = current_token.position;
  fe_symbol* previous = nullptr;
  il_template_arg* spec_args = nullptr;
  bool specialization = false;
  bool qualified = false;  // named through its namespace
  int scopes_read = 0;     // the "::" of those namespaces
  if (current_token.kind != tok_identifier || !current_token.locator.identifier) {
    error_at(40, &current_token.position);
    error = true;
  } else {
    name = current_token.locator.identifier;
    name_locator loc = current_token.locator;
    previous = lookup_identifier(&loc, lkf_redeclaration);
    if (previous && previous->kind != sk_class_template) previous = symbol_target(previous);
    next_token();
    // "template<class T> class N::X {...}": the definition of a class
    // template declared in a namespace this one encloses (the library's
    // "class __cxx11::collate").
    while (!error && current_token.kind == tok_colon_colon && previous && previous->kind == sk_namespace &&
           next_token_kind() == tok_identifier) {
      fe_symbol* ns_symbol = previous;
      next_token();  // "::"
      name = current_token.locator.identifier;
      name_position = current_token.position;
      name_locator member = current_token.locator;
      previous = lookup_in_namespace_qualified(skip_namespace_aliases(static_cast<il_namespace*>(ns_symbol->data)),
                                               &member, 0);
      if (previous && previous->kind != sk_class_template) previous = symbol_target(previous);
      next_token();
      qualified = true;
      ++scopes_read;
      if (!previous) {
        error_at_str_entity(136, &name_position, name->name, ns_symbol);
        error = true;
      }
    }
    if (current_token.kind == tok_less) {
      specialization = true;
      if (!previous || previous->kind != sk_class_template) {
        error_at_str(866, &name_position, name->name);
        error = true;
      } else if (const class_template_record* alias = class_template_of(previous); alias && alias->alias_type) {
        // An alias template is specialized only through what it names.
        error_at_entity(732, &name_position, previous);
        error = true;
      } else {
        // decltype and values over a partial specialization's parameters
        // in its arguments are read for each instance it is tried for.
        template_header* outside = swap_pending_template_header(h->count > 0 ? h : nullptr);
        spec_args = scan_head_args(&error);
        swap_pending_template_header(outside);
      }
    }
  }
  // "template<class U> struct S::I::N {...};": N is a member of the class
  // I nested in S (the last "::" is the member's).
  for (int scopes = head_scope_count(h) - scopes_read; !specialization && !error && h->count > 0 && scopes > 1 &&
                                                       current_token.kind == tok_colon_colon && previous &&
                                                       (previous->kind == sk_class_or_struct ||
                                                        previous->kind == sk_union) &&
                                                       next_token_kind() == tok_identifier;
       --scopes) {
    next_token();  // "::"
    il_type* owner = skip_typerefs(static_cast<il_type*>(previous->data));
    identifier_entry* nested_name = current_token.locator.identifier;
    fe_symbol* s = nested_name && owner && is_class_type(owner)
                       ? find_symbol_in_scope_table(class_member_names(owner), nested_name)
                       : nullptr;
    while (s && s->identifier != nested_name) s = s->next_same_name;
    if (!s || (s->kind != sk_class_or_struct && s->kind != sk_union) || !s->data) {
      error_at_str_entity(136, &current_token.position, nested_name ? nested_name->name : "",
                          previous);
      error = true;
      break;
    }
    previous = s;
    name = nested_name;
    name_position = current_token.position;
    next_token();
  }
  // "template<class T> struct S::N {...};": a member class template of a
  // class defined outside it.
  if (!specialization && !error && h->count > 0 && current_token.kind == tok_colon_colon && previous &&
      (previous->kind == sk_class_or_struct || previous->kind == sk_union)) {
    // "template<class U> struct S::N<U*> {...};": a partial specialization
    // of that member class template.
    const cached_token* scope = head_scope_token(h);
    const cached_token* m = scope ? scope->next : nullptr;
    if (next_token_kind() == tok_identifier && plain_name_token(m) && m->next && m->next->kind == tok_less) {
      next_token();  // "::"
      if (current_token.locator.identifier) {
        il_type* owner = static_cast<il_type*>(previous->data);
        name = current_token.locator.identifier;
        name_position = current_token.position;
        previous = nullptr;
        for (class_template_record* c : all_records)
          if (c->member_class == owner && c->symbol && c->symbol->identifier == name) previous = c->symbol;
        if (!previous) {
          error_at_type(245, &name_position, owner);
          error = true;
        }
        next_token();
        specialization = true;
        if (!error) {
          template_header* outside = swap_pending_template_header(h);
          spec_args = scan_head_args(&error);
          swap_pending_template_header(outside);
        }
      }
    }
  }
  if (!specialization && !error && h->count > 0 && current_token.kind == tok_colon_colon && previous &&
      (previous->kind == sk_class_or_struct || previous->kind == sk_union)) {
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    release_token_cache(copy);
    pop_to_saved_scope_depth();
    define_member_class_template(static_cast<il_type*>(previous->data), h, &name_position);
    return;
  }
  // "template<> template<class U> struct X<int>::M {...}": the member
  // class template M of X<int> specialized as a whole.
  if (specialization && !error && h->count > 0 && current_token.kind == tok_colon_colon) {
    const template_header* before = pending_template_header();
    const cached_token* scope = head_scope_token(h);
    const cached_token* member = scope ? scope->next : nullptr;
    // "template<> template<class U> struct X<int>::M<U*> {...}".
    if (before && before != h && before->explicit_specialization && before->count == 0 && member &&
        member->next && member->next->kind == tok_less) {
      bool dependent = false;
      for (il_template_arg* a = spec_args; a; a = a->next)
        if (template_arg_is_dependent(a)) dependent = true;
      if (!dependent) {
        // The "template<>" before this header is this declaration's.
        swap_pending_template_header(nullptr);
        partially_specialize_instance_member(class_template_of(previous), spec_args, h, copy, &name_position);
        return;
      }
    }
    template_header* outer = swap_pending_template_header(nullptr);
    bool dependent = false;
    for (il_template_arg* a = spec_args; a; a = a->next)
      if (template_arg_is_dependent(a)) dependent = true;
    const bool whole = outer && outer != h && outer->explicit_specialization && outer->count == 0 && !dependent;
    // The "template<>" before this header is this declaration's: taken.
    if (!whole) swap_pending_template_header(outer);
    if (whole) {
      bool definition = false;
      for (cached_token* t = head_scope_token(h); t; t = t->next)
        if (t->kind == tok_lbrace || t->kind == tok_colon) definition = true;
      while (current_token.kind != tok_end_of_source) next_token();
      next_token();
      release_token_cache(copy);
      pop_to_saved_scope_depth();
      specialize_member_class_template(class_template_of(previous), spec_args, h, definition, &name_position);
      return;
    }
  }
  // "template<class T> struct X<T>::B {...};": a member class of the
  // template defined outside it.
  if (specialization && !error && h->count > 0 && current_token.kind == tok_colon_colon) {
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    release_token_cache(copy);
    pop_to_saved_scope_depth();
    define_member_class_outside(class_template_of(previous), h, spec_args, &name_position);
    return;
  }
  if (!error && h->count == 0 && current_token.kind == tok_colon_colon && member_template_head(h)) {
    il_type* owner = nullptr;
    if (specialization) {
      class_instance* inst = class_instance_for_args(class_template_of(previous), spec_args, &name_position, true);
      if (inst) instantiate_class_instance(inst, &name_position);
      if (inst && !(inst->cls->type_flags & tf_incomplete)) owner = inst->cls;
    } else if (previous && (previous->kind == sk_class_or_struct || previous->kind == sk_union)) {
      owner = static_cast<il_type*>(previous->data);
    }
    if (owner) {
      define_member_template_specialization(owner, h, copy);
      return;
    }
  }
  // "template<> struct X<int>::B {...};": the instance's member class is
  // this definition, not the template's.
  if (specialization && !error && h->count == 0 && current_token.kind == tok_colon_colon) {
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    release_token_cache(copy);
    pop_to_saved_scope_depth();
    const char* member = member_class_name(h);
    std::vector<const char*> outer_members;
    if (!member) member = nested_member_path(h, &outer_members);
    if (!member) subsystem_not_available("explicit specializations of nested member classes");
    replay_member_class_specialization(class_template_of(previous),
                                       normalize_args(class_template_of(previous), spec_args, &name_position), member,
                                       outer_members, h);
    return;
  }
  // "final" before the body or base clause is the class's modifier (read
  // again when the tokens are replayed).
  if (cpp11_mode() && current_token.kind == tok_identifier && token_is_identifier("final")) {
    token_kind next = next_token_kind();
    if (next == tok_lbrace || next == tok_colon) next_token();
  }
  bool definition = current_token.kind == tok_lbrace || current_token.kind == tok_colon;
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  release_token_cache(copy);
  if (error || h->malformed) {
    pop_to_saved_scope_depth();
    return;
  }
  // A pack takes the rest of the arguments: nothing may follow it.
  for (int i = 0; !specialization && i + 1 < h->count; ++i)
    if (h->params[i].pack) {
      error_at(2067, &h->params[i].position);
      pop_to_saved_scope_depth();
      return;
    }
  for (il_template_arg* a = spec_args; a; a = a->next)
    if ((a->flags & taf_pack_expansion) && a->next) {
      error_at(2612, &name_position);
      pop_to_saved_scope_depth();
      return;
    }
  if (specialization) {
    class_template_record* r = class_template_of(previous);
    if (h->count == 0) {
      // An explicit specialization: a class of its own, defined here.
      pop_to_saved_scope_depth();
      define_explicit_specialization(r, spec_args, h, definition, &name_position);
      return;
    }
    pop_to_saved_scope_depth();
    if (refuse_partial_specialization_head(r, h, spec_args, &name_position)) return;
    if (too_many_pattern_args(r, spec_args, &name_position)) return;
    auto* p = static_cast<partial_specialization*>(fe_xmalloc(sizeof(partial_specialization)));
    *p = partial_specialization{};
    p->header = h;
    p->pattern = pattern_with_defaults(r, spec_args, &name_position);
    // A declaration adds nothing to match, yet its arguments are checked
    // (an undeduced parameter is only a warning in GNU mode: the
    // specialization then never matches).
    if ((!partial_specialization_params_deduced(p, r->symbol, gnu_mode() ? ds_warning : ds_error) && !gnu_mode()) ||
        refuse_value_of_dependent_type(r, spec_args, &name_position) || !definition) {
      fe_free(p);
      return;
    }
    h->kept = true;
    // The same pattern defined again, with other names of its parameters
    // or not.
    for (const partial_specialization* q = r->partials; q; q = q->next)
      if (!q->outer && !q->instance_own && same_partial_specialization(q, p)) {
        diag_at_pos_entity(ds_error, 248, &name_position, &q->header->position, r->symbol);
        h->kept = false;
        fe_free(p);
        return;
      }
    partial_specialization** tail = &r->partials;
    while (*tail) tail = &(*tail)->next;
    *tail = p;
    for (class_instance* i = r->instances; i; i = i->next)
      if (i->instantiated && match_partial(p, i->args))
        error_at_entity(847, &name_position, i->cls->header.symbol);
    if (!r->member_class && !r->param_position) class_definition_to_check = h;
    if (r->member_class && !r->param_position) member_definition_in_class = {h, r->member_class};
    return;
  }
  if (h->count == 0) {
    // "template<> struct X {...}" names no specialization.
    error_at_str(866, &name_position, name->name);
    pop_to_saved_scope_depth();
    return;
  }
  class_template_record* r = nullptr;
  if (qualified && (!previous || previous->kind != sk_class_template)) {
    // Only a class template that namespace declares can be defined so.
    error_at_str(866, &name_position, name->name);
    pop_to_saved_scope_depth();
    return;
  }
  if (previous && previous->kind == sk_class_template &&
      (qualified || previous->scope_number == scope_stack[depth].number)) {
    r = class_template_of(previous);
    if (r && !same_param_kinds(r->header, h)) {
      diag_at_pos_entity(ds_error, 248, &name_position, &previous->position, previous);
      pop_to_saved_scope_depth();
      return;
    }
  }
  if (!r) {
    fe_symbol* s = declare_symbol(name, name_position, sk_class_template, depth, false);
    if (s->kind != sk_class_template) {
      pop_to_saved_scope_depth();
      return;
    }
    r = new_record(s, h, key, depth);
    if (scope_stack[depth].kind == sck_class_struct_union) {
      r->member_class = static_cast<il_type*>(scope_stack[depth].assoc_entity);
      set_member_parent_class(s, nullptr, r->member_class);
    }
  } else if (r->header != h) {
    merge_defaults(r, h);
  }
  check_default_order(r->header);
  if (definition) {
    if (r->definition) {
      diag_at_pos_entity(ds_error, 248, &name_position, &r->symbol->position, r->symbol);
    } else {
      r->definition = h;
      h->kept = true;
      check_member_partial_arg_counts(h);
      if (!r->member_class && !r->param_position) class_definition_to_check = h;
      if (r->member_class && !r->param_position) member_definition_in_class = {h, r->member_class};
    }
  }
  pop_to_saved_scope_depth();
}

}  // namespace

namespace {

// The entries of the "<...>" list whose "<" is t: their number (0 for
// "<>") and whether one has "..." (*end: the token after the ">"; null
// when it does not close).
int count_list_entries(const cached_token* t, bool* ellipsis, const cached_token** end) {
  int angles = 0;
  int nesting = 0;  // (), [] and {}
  int entries = 0;
  bool empty = true;
  *ellipsis = false;
  *end = nullptr;
  for (; t; t = t->next) {
    token_kind k = t->kind;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++nesting;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) --nesting;
    if (nesting < 0) return -1;
    if (k == tok_ellipsis) *ellipsis = true;
    if (nesting == 0 && k == tok_less) {
      if (++angles == 1) continue;
    }
    if (nesting == 0 && (k == tok_greater || k == tok_shift_right)) {
      angles -= k == tok_greater ? 1 : 2;
      if (angles <= 0) {
        if (angles < 0) return -1;  // ">>" closing this list and one around it
        *end = t->next;
        return empty ? 0 : entries + 1;
      }
    }
    if (angles == 1 && nesting == 0 && k == tok_comma) ++entries;
    if (k != tok_end_of_source) empty = false;
    if (k == tok_end_of_source) return -1;
  }
  return -1;
}

// "template<class T> struct O { template<class U> struct P {}; template<class
// U> struct P<U*, int> {}; };": a partial specialization of a member class
// template with more arguments than that template has parameters, reported
// at the definition of the template around it (each instance would refuse
// it again).
void check_member_partial_arg_counts(const template_header* d) {
  if (!d || !d->tokens) return;
  // The member class templates declared at each brace level (their
  // parameter count; -1 with a pack).
  struct declared {
    const identifier_entry* name;
    int params;
  };
  std::vector<std::vector<declared>> levels(1);
  for (const cached_token* t = d->tokens->first; t;) {
    if (t->kind == tok_lbrace) levels.emplace_back();
    if (t->kind == tok_rbrace && levels.size() > 1) levels.pop_back();
    if (t->kind != tok_template || !t->next || t->next->kind != tok_less) {
      t = t->next;
      continue;
    }
    bool pack = false;
    const cached_token* after = nullptr;
    const int params = count_list_entries(t->next, &pack, &after);
    if (params < 0 || !after) return;
    t = after;
    const cached_token* key = after;
    const cached_token* id = key->next;
    if (!(key->kind == tok_class || key->kind == tok_struct || key->kind == tok_union) || !plain_name_token(id) ||
        !id->next)
      continue;
    if (id->next->kind != tok_less) {
      token_kind k = id->next->kind;
      if (k == tok_lbrace || k == tok_colon || k == tok_semicolon || k == tok_final)
        levels.back().push_back({id->payload.locator.identifier, pack ? -1 : params});
      continue;
    }
    if (params == 0) continue;  // an explicit specialization
    bool expansion = false;
    const cached_token* args_end = nullptr;
    const int args = count_list_entries(id->next, &expansion, &args_end);
    if (args < 0 || expansion) continue;
    int primary = -1;
    for (const declared& m : levels.back())
      if (m.name == id->payload.locator.identifier) primary = m.params;
    if (primary < 0 || args <= primary || surplus_args_reported_at(id->position)) continue;
    fe_symbol* named = alloc_symbol(sk_class_template, id->payload.locator.identifier, id->position);
    error_at_entity(445, &id->position, named);
    surplus_args_reported.push_back(id->position);
  }
}

// Whether the class template's definition declares a member class
// template of the name ("template <...> struct In").
bool declares_member_class_template(const template_header* d, const char* name) {
  for (const cached_token* t = d && d->tokens ? d->tokens->first : nullptr; t; t = t->next) {
    if (t->kind != tok_template || !t->next || t->next->kind != tok_less) continue;
    int angles = 0;
    const cached_token* u = t->next;
    for (; u; u = u->next) {
      if (u->kind == tok_less) ++angles;
      if (u->kind == tok_greater && --angles == 0) break;
      if (u->kind == tok_shift_right && (angles -= 2) <= 0) break;
    }
    const cached_token* key = u ? u->next : nullptr;
    const cached_token* id = key ? key->next : nullptr;
    if (key && (key->kind == tok_class || key->kind == tok_struct || key->kind == tok_union) && id &&
        id->kind == tok_identifier && id->payload_kind == cp_locator && id->payload.locator.identifier &&
        std::strcmp(id->payload.locator.identifier->name, name) == 0)
      return true;
  }
  return false;
}

// Whether the class template is the one a definition's "X<...>::" names:
// after "q::", one of the namespace or class q; after a bare "::", one of
// the global namespace; unqualified, one of the namespace the definition
// is read in.
bool names_record_scope(const class_template_record* c, const cached_token* qualifier, bool qualified) {
  if (qualified && qualifier) {
    if (qualifier->payload_kind != cp_locator || !qualifier->payload.locator.identifier) return false;
    const char* q = qualifier->payload.locator.identifier->name;
    const char* home = c->member_class ? c->member_class->header.name
                       : c->home_namespace ? c->home_namespace->header.name
                                           : nullptr;
    return home && std::strcmp(home, q) == 0;
  }
  if (c->member_class) return false;
  if (qualified) return !c->home_namespace;
  il_namespace* current = nullptr;
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].kind == sck_namespace || scope_stack[d].kind == sck_namespace_extension) {
      current = scope_stack[d].namespace_entity;
      break;
    }
  if (!current || !c->home_namespace) return current == c->home_namespace;
  return current == c->home_namespace ||
         (current->header.name && c->home_namespace->header.name &&
          std::strcmp(current->header.name, c->home_namespace->header.name) == 0);
}

// Comparing a member function defined outside its class template with the
// declarations of its name in the class, by their tokens: a difference is
// reported only where the tokens decide it without lookup (builtin types,
// cv-qualifiers, declarator operators, the count of parameters); names that
// differ may be typedefs of one type and leave the question open.
enum class signature_match { same, different, unknown };

bool builtin_type_word(token_kind k) {
  switch (k) {
    case tok_void: case tok_char: case tok_short: case tok_int: case tok_long: case tok_signed:
    case tok_unsigned: case tok_bool: case tok_float: case tok_double: case tok_wchar_t:
      return true;
    default:
      return false;
  }
}

// One type as written, its parts ordered: each run of type words sorted
// with the "int" that "short", "long" or "unsigned" implies and a "signed"
// without "char" dropped; a run ends at "*", "&" or "&&".
std::vector<int> canonical_builtin(const std::vector<const cached_token*>& type) {
  std::vector<int> out, run;
  auto flush = [&]() {
    bool sized = false, has_char = false;
    for (int k : run) {
      if (k == tok_short || k == tok_long || k == tok_unsigned || k == tok_signed) sized = true;
      if (k == tok_char) has_char = true;
    }
    std::vector<int> kept;
    for (int k : run)
      if (!(k == tok_int && sized) && !(k == tok_signed && !has_char)) kept.push_back(k);
    std::sort(kept.begin(), kept.end());
    out.insert(out.end(), kept.begin(), kept.end());
    run.clear();
  };
  for (const cached_token* t : type) {
    if (t->kind == tok_star || t->kind == tok_amp || t->kind == tok_amp_amp) {
      flush();
      out.push_back(t->kind);
    } else {
      run.push_back(t->kind);
    }
  }
  flush();
  return out;
}

bool same_token(const cached_token* a, const cached_token* b) {
  if (a->kind != b->kind) return false;
  if (a->kind != tok_identifier) return true;
  return a->payload_kind == cp_locator && b->payload_kind == cp_locator &&
         a->payload.locator.identifier == b->payload.locator.identifier;
}

// Two types' tokens (a parameter's, a result's): the same tokens are the
// same type; two made of builtin words, cv-qualifiers and "*", "&" alone
// are compared as such; anything else is left open.
signature_match compare_types(const std::vector<const cached_token*>& a, const std::vector<const cached_token*>& b) {
  if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_token)) return signature_match::same;
  for (const auto* side : {&a, &b})
    for (const cached_token* t : *side)
      if (!builtin_type_word(t->kind) && t->kind != tok_const && t->kind != tok_volatile && t->kind != tok_star &&
          t->kind != tok_amp && t->kind != tok_amp_amp)
        return signature_match::unknown;
  return canonical_builtin(a) == canonical_builtin(b) ? signature_match::same : signature_match::different;
}

// The "const" or "volatile" `cv` in a function parameter's declaration
// qualifies the parameter itself ("const T", "T const", "T *const p"): no
// "*", "&", "(" or "[" follows it in the parameter's declarator. Such a
// qualifier is no part of the function's type ("f(T)" and "f(const T)"
// are one function).
bool top_level_cv(const cached_token* cv) {
  int nesting = 0;
  int angles = 0;
  const cached_token* previous = cv;
  for (const cached_token* t = cv->next; t && t->kind != tok_end_of_source; previous = t, t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && angles == 0) {
      if (k == tok_comma || k == tok_rparen || k == tok_equal) return true;
      if (k == tok_star || k == tok_amp || k == tok_amp_amp || k == tok_lparen || k == tok_lbracket) return false;
    }
    if (k == tok_less && previous->kind == tok_identifier) ++angles;
    else if (k == tok_greater && angles > 0) --angles;
    else if (k == tok_shift_right) angles = angles > 2 ? angles - 2 : 0;
    else if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++nesting;
    else if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) --nesting;
    if (nesting < 0) return true;
  }
  return false;
}

// The parameters between "(" and its ")", each its type's tokens (a
// trailing name and a default argument dropped, the class template's own
// "<...>" after its name too); false for a list beyond a plain reading
// (parentheses or brackets inside, a pack or "...").
bool parameter_types(const cached_token* open, const identifier_entry* class_name,
                     std::vector<std::vector<const cached_token*>>* out) {
  std::vector<const cached_token*> cur;
  int angles = 0;
  bool in_default = false;
  auto finish = [&]() {
    if (cur.size() > 1 && cur.back()->kind == tok_identifier) {
      bool typed = false;
      for (std::size_t i = 0; i + 1 < cur.size(); ++i)
        if (builtin_type_word(cur[i]->kind) || cur[i]->kind == tok_identifier || cur[i]->kind == tok_greater)
          typed = true;
      if (typed && cur[cur.size() - 2]->kind != tok_colon_colon) cur.pop_back();
    }
    out->push_back(cur);
    cur.clear();
  };
  for (const cached_token* t = open->next; t; t = t->next) {
    const token_kind k = t->kind;
    if (angles == 0 && k == tok_rparen) {
      if (!cur.empty() || !out->empty()) finish();
      if (out->size() == 1 && (*out)[0].size() == 1 && (*out)[0][0]->kind == tok_void) out->clear();
      return true;
    }
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace || k == tok_ellipsis || k == tok_semicolon ||
        k == tok_rbrace || k == tok_end_of_source)
      return false;
    if (in_default) {
      if (k == tok_less) ++angles;
      if (k == tok_greater && angles > 0) --angles;
      if (k == tok_comma && angles == 0) { in_default = false; finish(); }
      continue;
    }
    if (k == tok_equal && angles == 0) { in_default = true; continue; }
    if (k == tok_comma && angles == 0) { finish(); continue; }
    if (k == tok_identifier && t->payload_kind == cp_locator && t->payload.locator.identifier == class_name &&
        t->next && t->next->kind == tok_less) {
      cur.push_back(t);
      int depth = 0;
      for (t = t->next; t; t = t->next) {
        if (t->kind == tok_less) ++depth;
        if (t->kind == tok_greater && --depth == 0) break;
        if (t->kind == tok_shift_right && (depth -= 2) <= 0) break;
        if (t->kind == tok_lparen || t->kind == tok_semicolon || t->kind == tok_end_of_source) return false;
      }
      if (!t || depth != 0) return false;
      continue;
    }
    if (k == tok_less) ++angles;
    if (k == tok_greater && angles > 0) --angles;
    if (k == tok_shift_right) return false;
    if ((k == tok_const || k == tok_volatile) && angles == 0 && top_level_cv(t)) continue;
    cur.push_back(t);
  }
  return false;
}

// A result type's tokens with the specifiers that are no part of it
// dropped; false for one holding a friend or a template header.
bool result_type(const cached_token* from, const cached_token* to, std::vector<const cached_token*>* out) {
  for (const cached_token* t = from; t && t != to; t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_friend || k == tok_template || k == tok_typedef || k == tok_end_of_source) return false;
    if (k == tok_static || k == tok_virtual || k == tok_inline || k == tok_explicit || k == tok_constexpr ||
        k == tok_extern)
      continue;
    out->push_back(t);
  }
  return true;
}

// Compares one declaration in the class (its result from `decl_first` to
// its name `decl_name`) with the definition (`def_first` .. `def_name`, the
// class's name starting its qualifier).
signature_match compare_member_signatures(const cached_token* decl_first, const cached_token* decl_name,
                                          const cached_token* def_first, const cached_token* def_class,
                                          const cached_token* def_name, const identifier_entry* class_name) {
  std::vector<std::vector<const cached_token*>> dp, fp;
  if (!parameter_types(decl_name->next, class_name, &dp) || !parameter_types(def_name->next, class_name, &fp))
    return signature_match::unknown;
  const cached_token* dclose = closing_parenthesis(decl_name->next);
  const cached_token* fclose = closing_parenthesis(def_name->next);
  std::vector<const cached_token*> dr, fr;
  if (!dclose || !fclose || !result_type(decl_first, decl_name, &dr) || !result_type(def_first, def_class, &fr))
    return signature_match::unknown;
  bool open = false;
  if (dp.size() != fp.size()) return signature_match::different;
  if (function_qualifiers(dclose) != function_qualifiers(fclose)) return signature_match::different;
  for (std::size_t i = 0; i < dp.size(); ++i) {
    const signature_match m = compare_types(dp[i], fp[i]);
    if (m == signature_match::different) return m;
    if (m == signature_match::unknown) open = true;
  }
  const signature_match m = compare_types(dr, fr);
  if (m == signature_match::different) return m;
  return open || m == signature_match::unknown ? signature_match::unknown : signature_match::same;
}

// Whether the class's definition `d` declares a member function named
// `name` whose signature may be the definition's: false only when it
// declares functions of the name (and nothing else of it at its own level)
// and each differs.
// The same over the class body that opens at `t` (the "{").
// Calls f(start, t) for each name `name` at the top level of the class
// body whose "{" is t, start the first token of its member declaration;
// the walk stops when f answers false.
template <class F> void for_member_names(const cached_token* t, const char* name, F&& f) {
  if (!t || t->kind != tok_lbrace) return;
  int depth = 0;
  const cached_token* start = t->next;
  for (; t && t->kind != tok_end_of_source; t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_lbrace || k == tok_lparen || k == tok_lbracket) ++depth;
    if (k == tok_rbrace || k == tok_rparen || k == tok_rbracket) {
      if (--depth == 0) break;
      if (depth == 1 && k == tok_rbrace) start = t->next;
      continue;
    }
    if (depth != 1) continue;
    if (k == tok_semicolon) { start = t->next; continue; }
    if (k == tok_colon && (start == t || (start && start->next == t &&
                                          (start->kind == tok_public || start->kind == tok_private ||
                                           start->kind == tok_protected)))) {
      start = t->next;
      continue;
    }
    if (k != tok_identifier || t->payload_kind != cp_locator || !t->payload.locator.identifier ||
        std::strcmp(t->payload.locator.identifier->name, name) != 0)
      continue;
    if (!f(start, t)) return;
  }
}

bool body_signature_may_match(const cached_token* t, const char* name, const cached_token* def_first,
                              const cached_token* def_class, const cached_token* def_name,
                              const identifier_entry* class_name) {
  if (!t || t->kind != tok_lbrace) return true;
  int candidates = 0;
  bool may = false;
  for_member_names(t, name, [&](const cached_token* start, const cached_token* n) {
    // A data member, a using-declaration.
    if (!n->next || n->next->kind != tok_lparen) may = true;
    else if (++candidates,
             compare_member_signatures(start, n, def_first, def_class, def_name, class_name) !=
                 signature_match::different)
      may = true;
    return !may;
  });
  return may || candidates == 0;
}

// Whether the class's definition `d` declares member functions of the
// name, none of them a template (template false) or all of them templates
// (template true): a definition outside it with (or without) a header of
// its own cannot be theirs.
bool declares_functions_only_of_kind(const template_header* d, const char* name, bool member_template) {
  const cached_token* t = d && d->tokens ? d->tokens->first : nullptr;
  while (t && t->kind != tok_lbrace && t->kind != tok_semicolon && t->kind != tok_end_of_source) t = t->next;
  int same = 0;
  int other = 0;
  for_member_names(t, name, [&](const cached_token* start, const cached_token* n) {
    // A data member or using-declaration of the name, a friend: not known.
    bool unknown = !n->next || n->next->kind != tok_lparen || !start;
    for (const cached_token* u = start; u && u != n && !unknown; u = u->next)
      unknown = u->kind == tok_friend || u->kind == tok_using;
    if (unknown) {
      other = same = 1;
      return false;
    }
    ++((start->kind == tok_template) == member_template ? same : other);
    return true;
  });
  return same > 0 && other == 0;
}

bool declared_signature_may_match(const template_header* d, const char* name, const cached_token* def_first,
                                  const cached_token* def_class, const cached_token* def_name,
                                  const identifier_entry* class_name) {
  const cached_token* t = d && d->tokens ? d->tokens->first : nullptr;
  while (t && t->kind != tok_lbrace && t->kind != tok_semicolon && t->kind != tok_end_of_source) t = t->next;
  return body_signature_may_match(t, name, def_first, def_class, def_name, class_name);
}

// Whether the class's definition `d` names the operator of that token
// ("operator==" in a declaration or a friend's).
bool declares_operator(const template_header* d, token_kind op) {
  for (const cached_token* t = d && d->tokens ? d->tokens->first : nullptr; t && t->next; t = t->next)
    if (t->kind == tok_operator && t->next->kind == op) return true;
  return false;
}

// A member definition's declarator (its tokens up to the body) whose
// brackets do not nest ("void X<T>::f( { }"): "expected a ")"" (or "]")
// where the bracket left open should have closed, reported where the
// definition stands, as its tokens are otherwise read only for an
// instance.
bool report_unbalanced_declarator(const template_header* h) {
  std::vector<token_kind> open;
  const cached_token* last = nullptr;
  for (const cached_token* t = h && h->tokens ? h->tokens->first : nullptr; t; last = t, t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_end_of_source) break;
    if (open.empty() && (k == tok_lbrace || k == tok_semicolon || k == tok_equal || k == tok_try)) return false;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) {
      open.push_back(k);
    } else if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      const token_kind want = k == tok_rparen ? tok_lparen : k == tok_rbracket ? tok_lbracket : tok_lbrace;
      if (!open.empty() && open.back() == want) {
        open.pop_back();
        continue;
      }
      if (open.empty()) return false;
      error_at(open.back() == tok_lparen ? 18 : open.back() == tok_lbracket ? 17 : 67, &t->position);
      return true;
    }
  }
  if (open.empty() || !last) return false;
  error_at(open.back() == tok_lparen ? 18 : open.back() == tok_lbracket ? 17 : 67, &last->position);
  return true;
}

// Whether the class's definition `d` declares the static data member
// `name` with its initializer ("static const int n = 1;", "... n{1};").
bool initializes_static_member(const template_header* d, const char* name) {
  const cached_token* t = d && d->tokens ? d->tokens->first : nullptr;
  while (t && t->kind != tok_lbrace && t->kind != tok_semicolon && t->kind != tok_end_of_source) t = t->next;
  bool initialized = false;
  for_member_names(t, name, [&](const cached_token* start, const cached_token* n) {
    if (!start || !n->next || (n->next->kind != tok_equal && n->next->kind != tok_lbrace)) return true;
    bool is_static = false;
    for (const cached_token* u = start; u != n; u = u->next) {
      if (u->kind == tok_friend || u->kind == tok_using || u->kind == tok_typedef || u->kind == tok_template) return true;
      if (u->kind == tok_static) is_static = true;
    }
    initialized = is_static;
    return !initialized;
  });
  return initialized;
}

// Whether the class template's definition names the member anywhere (a
// declaration, a using-declaration, a friend): a member defined outside
// must be one of these.
bool mentions_name(const template_header* d, const char* name) {
  for (const cached_token* t = d && d->tokens ? d->tokens->first : nullptr; t; t = t->next)
    if (t->kind == tok_identifier && t->payload_kind == cp_locator && t->payload.locator.identifier &&
        std::strcmp(t->payload.locator.identifier->name, name) == 0)
      return true;
  return false;
}

// Whether the declaration's tokens declare a class of the name ("struct
// B" followed by its body, a base clause or the ";" of a declaration).
bool declares_class_named(const template_header* d, const char* name) {
  for (const cached_token* t = d && d->tokens ? d->tokens->first : nullptr; t; t = t->next) {
    if (t->kind != tok_class && t->kind != tok_struct && t->kind != tok_union) continue;
    const cached_token* id = t->next;
    if (id && id->kind == tok_identifier && id->payload_kind == cp_locator && id->payload.locator.identifier &&
        std::strcmp(id->payload.locator.identifier->name, name) == 0 && id->next &&
        (id->next->kind == tok_lbrace || id->next->kind == tok_colon || id->next->kind == tok_final ||
         id->next->kind == tok_semicolon))
      return true;
  }
  return false;
}

// How the class template definition d defines the class `name` nested in
// it: 0 not at all (or only declared: its bases are not known), 1 with no
// base classes, 2 with base classes.
int nested_class_defined(const template_header* d, const char* name) {
  int defined = 0;
  for (const cached_token* t = d && d->tokens ? d->tokens->first : nullptr; t; t = t->next) {
    if (t->kind != tok_class && t->kind != tok_struct && t->kind != tok_union) continue;
    const cached_token* id = t->next;
    if (!id || id->kind != tok_identifier || id->payload_kind != cp_locator || !id->payload.locator.identifier ||
        std::strcmp(id->payload.locator.identifier->name, name) != 0)
      continue;
    const cached_token* after = id->next;
    if (after && after->kind == tok_final) after = after->next;
    if (after && after->kind == tok_colon) return 2;
    if (after && after->kind == tok_lbrace) defined = 1;
  }
  return defined;
}

// How the class template definition d defines its member class template
// `name` (its primary template or a partial specialization, "template<...>
// struct M {", "... struct M<U*> : B {"): as nested_class_defined tells.
int member_class_template_defined_in(const cached_token* first, const cached_token* last,
                                     const identifier_entry* name);
int member_class_template_defined(const template_header* d, const identifier_entry* name) {
  return member_class_template_defined_in(d && d->tokens ? d->tokens->first : nullptr, nullptr, name);
}

// The tokens from `first` to `last` (to the end when null): as
// member_class_template_defined tells.
int member_class_template_defined_in(const cached_token* first, const cached_token* last,
                                     const identifier_entry* name) {
  int defined = 0;
  for (const cached_token* t = first; t && t != last; t = t->next) {
    if (t->kind != tok_template || !t->next || t->next->kind != tok_less) continue;
    const cached_token* key = after_angles(const_cast<cached_token*>(t->next));
    const cached_token* id = key ? key->next : nullptr;
    if (!key || (key->kind != tok_class && key->kind != tok_struct && key->kind != tok_union) ||
        !plain_name_token(id) || id->payload.locator.identifier != name)
      continue;
    const cached_token* after = id->next;
    if (after && after->kind == tok_less) after = after_angles(const_cast<cached_token*>(after));
    if (after && after->kind == tok_final) after = after->next;
    if (after && after->kind == tok_colon) return 2;
    if (after && after->kind == tok_lbrace) defined = 1;
  }
  return defined;
}

// How the class template definition d defines the member class template
// `name` of the class nested in it along `nested` ("X<T>::A::B::M<U>"):
// as nested_class_defined tells, 2 when a class on the way has base
// classes, 0 when one is not defined in d or M is not defined in the
// innermost one's body.
// The body of the class `name` (null for the first class) defined in the
// tokens from `first` to `last`: its "{" and (in *close) its "}", or null.
const cached_token* class_body_within(const cached_token* first, const cached_token* last, const char* name,
                                      const cached_token** close) {
  const cached_token* body = nullptr;
  for (const cached_token* t = first; t && t != last && !body; t = t->next) {
    if (t->kind != tok_class && t->kind != tok_struct && t->kind != tok_union) continue;
    if (name && (!plain_name_token(t->next) || std::strcmp(t->next->payload.locator.identifier->name, name) != 0))
      continue;
    for (const cached_token* u = t->next; u && u != last; u = u->next) {
      if (u->kind == tok_semicolon || u->kind == tok_lparen || u->kind == tok_rbrace) break;
      if (u->kind == tok_lbrace) {
        body = u;
        break;
      }
    }
  }
  int nesting = 0;
  for (const cached_token* t = body; t && t != last; t = t->next) {
    if (t->kind == tok_lbrace) ++nesting;
    if (t->kind == tok_rbrace && --nesting == 0) {
      *close = t;
      return body;
    }
  }
  return nullptr;
}

int nested_member_class_template_defined(const template_header* d, const std::vector<const char*>& nested,
                                         const identifier_entry* name) {
  const cached_token* first = d && d->tokens ? d->tokens->first : nullptr;
  const cached_token* last = nullptr;
  bool bases = false;
  for (const char* n : nested) {
    const int defined = nested_class_defined(d, n);
    if (defined == 0) return 0;
    bases = bases || defined == 2;
    const cached_token* close = nullptr;
    const cached_token* body = class_body_within(first, last, n, &close);
    if (!body) return 0;
    first = body->next;
    last = close;
  }
  const int defined = member_class_template_defined_in(first, last, name);
  return defined != 0 && bases ? 2 : defined;
}

// The name of the member class `name` that the class template definition
// d defines at its class's own level ("struct N {", "class N : B {"; not
// a member template's), or null.
const cached_token* in_class_member_class_defined(const template_header* d, const identifier_entry* name) {
  const cached_token* close = nullptr;
  const cached_token* body = class_body_within(d && d->tokens ? d->tokens->first : nullptr, nullptr, nullptr, &close);
  int nesting = 0;
  const cached_token* before = nullptr;
  for (const cached_token* t = body ? body->next : nullptr; t && t != close; before = t, t = t->next) {
    if (t->kind == tok_lbrace) ++nesting;
    if (t->kind == tok_rbrace) --nesting;
    if (nesting != 0 || (t->kind != tok_class && t->kind != tok_struct && t->kind != tok_union)) continue;
    if (before && (before->kind == tok_greater || before->kind == tok_friend)) continue;
    const cached_token* id = t->next;
    if (!plain_name_token(id) || id->payload.locator.identifier != name) continue;
    const cached_token* after = id->next;
    if (after && after->kind == tok_final) after = after->next;
    if (after && (after->kind == tok_lbrace || after->kind == tok_colon)) return id;
  }
  return nullptr;
}

std::vector<const identifier_entry*> header_param_names(const template_header* h);

// The "template" of the partial specialization of the member class
// template `name` that the class template definition d defines (with a
// body) in its class, or in the class nested in it along `nested`, whose
// head is the one written outside (its inner parameter list from
// `params`, its arguments from `args`, under the outer header `outer`);
// null for none. Only the declarations at that class's own level count.
const cached_token* in_class_partial_defined(const template_header* d, const std::vector<const char*>& nested,
                                             const identifier_entry* name, const cached_token* params,
                                             const cached_token* args, const template_header* outer) {
  const cached_token* close = nullptr;
  const cached_token* body = class_body_within(d && d->tokens ? d->tokens->first : nullptr, nullptr, nullptr, &close);
  for (const char* n : nested) {
    const cached_token* within_close = nullptr;
    body = body ? class_body_within(body->next, close, n, &within_close) : nullptr;
    close = within_close;
  }
  if (!body) return nullptr;
  const std::vector<const identifier_entry*> outer_names = header_param_names(outer);
  const std::vector<const identifier_entry*> own_names = header_param_names(d);
  int nesting = 0;
  for (const cached_token* t = body->next; t && t != close; t = t->next) {
    if (t->kind == tok_lbrace) ++nesting;
    if (t->kind == tok_rbrace) --nesting;
    if (nesting != 0 || t->kind != tok_template || !t->next || t->next->kind != tok_less) continue;
    const cached_token* key = after_angles(const_cast<cached_token*>(t->next));
    const cached_token* id = key ? key->next : nullptr;
    if (!key || (key->kind != tok_class && key->kind != tok_struct && key->kind != tok_union) ||
        !plain_name_token(id) || id->payload.locator.identifier != name || !id->next || id->next->kind != tok_less)
      continue;
    const cached_token* after = after_angles(const_cast<cached_token*>(id->next));
    if (after && after->kind == tok_final) after = after->next;
    if (!after || (after->kind != tok_lbrace && after->kind != tok_colon)) continue;
    if (same_written_partial_head(params, args, outer_names, t->next, id->next, own_names)) return t;
  }
  return nullptr;
}

// The second header of "template<...> template<...> ...", with the
// tokens after it (no end token yet).
template_header* read_inner_header(const template_header* h) {
  token_cache* copy = copy_template_tokens(h->tokens);
  replay_token_cache(copy);
  next_token();  // "template"
  push_template_declaration_scope(nullptr, nullptr, false);
  template_header* inner = scan_template_header();
  inner->tokens = alloc_token_cache();
  init_token_cache(inner->tokens, true);
  while (current_token.kind != tok_end_of_source) {
    cache_current_token(inner->tokens);
    next_token();
  }
  pop_to_saved_scope_depth();
  next_token();
  release_token_cache(copy);
  return inner;
}


// Whether the tokens from the class's name are "X<...>::M<...>::B".
bool member_of_member_template_head(const cached_token* name) {
  if (!name || name->kind != tok_identifier || !name->next || name->next->kind != tok_less) return false;
  const cached_token* c = after_angles(const_cast<cached_token*>(name->next));
  if (!c || c->kind != tok_colon_colon) return false;
  const cached_token* m = c->next;
  if (!m || m->kind != tok_identifier || !m->next || m->next->kind != tok_less) return false;
  c = after_angles(const_cast<cached_token*>(m->next));
  return c && c->kind == tok_colon_colon;
}

// The member class template defined outside its class template that
// define_member_class_template_outside read last (h its outer header,
// inner its own), with the class template's definition: its member
// bodies are checked once the declaration is read
// (check_member_definition_taken).
struct member_class_template_check {
  const template_header* outer;
  template_header* inner;
  const template_header* cls;
  // A class nested on the way has base classes.
  bool nested_bases;
};
member_class_template_check member_class_template_to_check{};

void define_member_class_template_outside(template_header* h) {
  template_header* inner = read_inner_header(h);
  // The class's tokens, with the ";" that follows the definition's copy.
  if (current_token.kind == tok_semicolon) {
    cache_current_token(inner->tokens);
    next_token();
  }
  append_end_token_to_cache(inner->tokens);
  inner->end_position = last_token_position(inner->tokens);
  // The class template named first in the head, and the member's name.
  // "ns::A<T>::In": the namespaces before it are the home's.
  const cached_token* owner_token = inner->tokens->first ? inner->tokens->first->next : nullptr;
  if (owner_token && owner_token->kind == tok_colon_colon) owner_token = owner_token->next;
  while (owner_token && owner_token->kind == tok_identifier && owner_token->next &&
         owner_token->next->kind == tok_colon_colon)
    owner_token = owner_token->next->next;
  class_template_record* owner = nullptr;
  const char* member = nullptr;
  bool partial_head = false;
  const cached_token* member_token = nullptr;
  std::vector<const char*> nested;
  if (owner_token && owner_token->kind == tok_identifier && owner_token->payload_kind == cp_locator &&
      owner_token->next && owner_token->next->kind == tok_less) {
    for (class_template_record* c : all_records)
      if (!c->member_class && c->symbol && c->symbol->identifier == owner_token->payload.locator.identifier) owner = c;
    const cached_token* scope = after_angles(const_cast<cached_token*>(owner_token->next));
    const cached_token* m = scope && scope->kind == tok_colon_colon ? scope->next : nullptr;
    // "A<T>::B::In": a member class template of a class nested in A.
    while (!inner->malformed && plain_name_token(m) && m->next && m->next->kind == tok_colon_colon) {
      nested.push_back(m->payload.locator.identifier->name);
      m = m->next->next;
    }
    if (!inner->malformed && last_name_token(m)) {
      member = m->payload.locator.identifier->name;
      member_token = m;
    }
    // "A<T>::In<U*>": a partial specialization of In.
    if (!inner->malformed && plain_name_token(m) && m->next && m->next->kind == tok_less) {
      const cached_token* after = after_angles(const_cast<cached_token*>(m->next));
      if (!after || after->kind != tok_colon_colon) {
        member = m->payload.locator.identifier->name;
        member_token = m;
        partial_head = true;
      }
    }
  }
  // A definition refused here is kept by nothing (the caller frees the
  // outer header, which is not kept either).
  auto drop = [&] { release_template_header(inner); };
  if (!owner || !member) {
    error_at(40, &h->position);
    drop();
    return;
  }
  // "A<T*>::In": a member of the partial specialization of that pattern.
  bool own = true;
  bool read = false;
  const partial_specialization* partial = written_member_pattern(owner, h, owner_token->next, &own, &read);
  if (read && !own && !partial && !inside_explicit_specialization(h)) {
    refuse_unknown_member_pattern(owner, &owner_token->position);
    drop();
    return;
  }
  // Arguments that cannot be read here are the primary's when there is
  // nothing else they could name.
  if (!read && !owner->partials) own = true;
  const template_header* declaring = partial ? partial->header : owner->definition;
  // Each class on the way must be declared in the template too.
  for (const char* n : nested)
    if (own || partial)
      if (!declares_class_named(declaring, n)) {
        error_at_str_entity(136, &inner->position, n, owner->symbol);
        drop();
        return;
      }
  if ((!own && !partial) || !declares_member_class_template(declaring, member)) {
    error_at_str_entity(136, &inner->position, member, owner->symbol);
    drop();
    return;
  }
  // Its member function bodies where they stand, when each class on the
  // way is defined in the class template.
  auto check_members = [&] {
    if (owner->param_position) return;
    bool nested_bases = false;
    for (const char* n : nested) {
      const int defined = nested_class_defined(declaring, n);
      if (defined == 0) return;
      nested_bases = nested_bases || defined == 2;
    }
    member_class_template_to_check = {h, inner, declaring, nested_bases};
  };
  // "template<class T> template<class U> struct A<T>::In;": In is declared
  // in its class already, and this names it again with nothing to declare.
  if (!partial_head && member_token &&
      (!member_token->next || member_token->next->kind == tok_semicolon ||
       member_token->next->kind == tok_end_of_source)) {
    error_at(64, &member_token->position);
    drop();
    return;
  }
  if (partial_head) {
    const cached_token* after = after_angles(const_cast<cached_token*>(member_token->next));
    const bool defined = after && after->kind != tok_semicolon && after->kind != tok_end_of_source;
    // The same partial specialization defined in the class, or outside
    // before, with other names of its parameters or not.
    const identifier_entry* member_id = member_token->payload.locator.identifier;
    const cached_token* params = h->tokens && h->tokens->first && h->tokens->first->kind == tok_template
                                     ? h->tokens->first->next
                                     : nullptr;
    const cached_token* before = defined ? in_class_partial_defined(declaring, nested, member_id, params,
                                                                    member_token->next, h)
                                         : nullptr;
    for (const outside_member_partial& o : outside_member_partials)
      if (!before && defined && o.defined && o.owner == owner && o.partial == partial &&
          std::strcmp(o.name, member) == 0 && same_names(o.nested, nested) &&
          same_written_partial_head(o.outer->tokens->first->next, written_args_of(o.inner, member_id),
                                    header_param_names(o.outer), params, member_token->next, header_param_names(h)))
        before = o.inner->tokens->first;
    if (before) {
      report_member_defined_again(member_token, true, &before->position);
      drop();
      return;
    }
    h->kept = inner->kept = true;
    outside_member_partials.push_back({owner, member, h, inner, partial, nested, {}, defined});
    refuse_outside_partial_after_instances(member_token->position);
    check_members();
    return;
  }
  for (const outside_member_template& o : outside_member_templates)
    if (o.owner == owner && o.partial == partial && std::strcmp(o.name, member) == 0 && same_names(o.nested, nested)) {
      diag_at_pos_entity(ds_error, 248, &inner->position, &o.inner->position, owner->symbol);
      drop();
      return;
    }
  h->kept = inner->kept = true;
  outside_member_templates.push_back({owner, member, h, inner, partial, nested});
  check_members();
}

}  // namespace

namespace {

// The member's name and the classes it is nested in, from the tokens
// after "X<T>::" (the class's own name there is its constructor's).
void name_defined_member(member_definition* m, cached_token* member, const identifier_entry* class_name) {
  // "X<T>::B::C::d": d is a member of the nested class C, made only when
  // that member is used.
  std::vector<const char*> nested;
  while (member && member->kind == tok_identifier && member->payload_kind == cp_locator &&
         member->payload.locator.identifier && member->next && member->next->kind == tok_colon_colon) {
    nested.push_back(member->payload.locator.identifier->name);
    member = member->next->next;
  }
  if (member && member->kind == tok_identifier && member->payload_kind == cp_locator &&
      member->payload.locator.identifier && member->payload.locator.identifier != class_name &&
      !(member->next && member->next->kind == tok_less) &&
      // A nested class's constructor: made for every instance.
      (nested.empty() || std::strcmp(nested.back(), member->payload.locator.identifier->name) != 0))
    m->member_name = member->payload.locator.identifier->name;
  if (m->member_name && !nested.empty()) {
    m->nested_classes = static_cast<const char**>(fe_xmalloc(nested.size() * sizeof(const char*)));
    std::copy(nested.begin(), nested.end(), m->nested_classes);
    m->nested_class_count = static_cast<int>(nested.size());
  }
}

// A member definition refused before any record kept it.
void release_member_definition(member_definition* m) {
  fe_free(m->nested_classes);
  fe_free(m);
}

// The "<" after the member class template's name in a head's tokens
// ("struct X<T>::M<U*> {...}"), or null.
const cached_token* written_args_of(const template_header* h, const identifier_entry* name) {
  for (const cached_token* t = h && h->tokens ? h->tokens->first : nullptr; t; t = t->next) {
    if (t->kind == tok_lbrace || t->kind == tok_semicolon) break;
    if (t->kind == tok_identifier && t->payload_kind == cp_locator && t->payload.locator.identifier == name &&
        t->next && t->next->kind == tok_less)
      return t->next;
  }
  return nullptr;
}

// Whether an argument list as written (from its "<") is the header's own
// parameters in order ("<U, V...>").
bool own_written_args(const cached_token* t, const template_header* h) {
  if (!t || t->kind != tok_less) return false;
  t = t->next;
  for (int i = 0; i < h->count; ++i) {
    if (!t || t->kind != tok_identifier || t->payload_kind != cp_locator || t->payload.locator.identifier != h->params[i].name)
      return false;
    t = t->next;
    if (t && t->kind == tok_ellipsis) t = t->next;
    if (i + 1 < h->count) {
      if (!t || t->kind != tok_comma) return false;
      t = t->next;
    }
  }
  return t && (t->kind == tok_greater || t->kind == tok_shift_right);
}

// A header's parameter names in order (null for one without a name).
std::vector<const identifier_entry*> header_param_names(const template_header* h) {
  std::vector<const identifier_entry*> names;
  for (int i = 0; h && i < h->count; ++i) names.push_back(h->params[i].name);
  return names;
}

// The parameter names of a "template<...>" list as written, from its "<":
// each entry's last name outside nested brackets and before a default
// ("class U", "class... V", "int N = 3", "template<class> class W").
std::vector<const identifier_entry*> written_param_names(const cached_token* t) {
  std::vector<const identifier_entry*> names;
  if (!t || t->kind != tok_less) return names;
  int depth = 0;  // of "<...>", "(...)" and "[...]" inside the list
  bool in_default = false;
  const identifier_entry* last = nullptr;
  for (t = t->next; t; t = t->next) {
    const token_kind k = t->kind;
    if (depth == 0 && (k == tok_greater || k == tok_shift_right || k == tok_comma)) {
      names.push_back(last);
      if (k != tok_comma) break;
      last = nullptr;
      in_default = false;
      continue;
    }
    if (k == tok_less || k == tok_lparen || k == tok_lbracket) ++depth;
    if (k == tok_greater || k == tok_rparen || k == tok_rbracket) --depth;
    if (k == tok_shift_right) depth -= 2;
    if (k == tok_end_of_source || k == tok_semicolon || k == tok_lbrace || depth < 0) break;
    if (depth == 0 && k == tok_equal) in_default = true;
    if (depth == 0 && !in_default && plain_name_token(t)) last = t->payload.locator.identifier;
  }
  return names;
}

// A definition outside a class template as two definitions of one member
// are compared: its tokens up to its body or initializer, each name of a
// template parameter standing as its place in the headers (those given
// and those that begin the tokens) and each function parameter's name
// dropped from the parameter list and standing as its place after it.
struct definition_item {
  const cached_token* token;
  int param;  // -1: no parameter's name
};

// The items of the definition whose tokens start at `first`, the member's
// name (after "X<...>::") at `member`; false when its tokens are no
// definition or hold what cannot be compared as written (a string).
bool outside_definition_items(const std::vector<const template_header*>& headers, const cached_token* first,
                              const cached_token* member, std::vector<definition_item>* out, bool in_class = false) {
  std::vector<std::pair<const identifier_entry*, int>> names;  // the last of a name counts
  for (std::size_t level = 0; level < headers.size(); ++level)
    for (int i = 0; i < headers[level]->count; ++i)
      if (headers[level]->params[i].name) names.push_back({headers[level]->params[i].name, int(level) * 1000 + i});
  int level = static_cast<int>(headers.size());
  for (const cached_token* t = first; t && t->kind == tok_template && t->next && t->next->kind == tok_less; ++level) {
    const std::vector<const identifier_entry*> written = written_param_names(t->next);
    for (std::size_t i = 0; i < written.size(); ++i)
      if (written[i]) names.push_back({written[i], level * 1000 + int(i)});
    t = after_angles(const_cast<cached_token*>(t->next));
  }
  // Where the parameter list starts: after the member's name (an
  // operator's, a destructor's, a nested class's member's), past the ")"
  // of a declarator's group.
  const cached_token* list = member;
  while (plain_name_token(list) && list->next && list->next->kind == tok_colon_colon) list = list->next->next;
  if (list && list->kind == tok_tilde) list = list->next;
  if (list && list->kind == tok_operator) {
    list = list->next;
    if (list && (list->kind == tok_lparen || list->kind == tok_lbracket)) list = list->next;
    if (list) list = list->next;
    while (list && list->kind != tok_lparen && list->kind != tok_semicolon && list->kind != tok_lbrace &&
           list->kind != tok_end_of_source)
      list = list->next;
  } else if (plain_name_token(list)) {
    list = list->next;
    if (list && list->kind == tok_less) return false;
  } else {
    return false;
  }
  while (list && list->kind == tok_rparen) list = list->next;
  const bool function = list && list->kind == tok_lparen;
  std::vector<const identifier_entry*> dropped;  // the function parameters' names, in order
  auto param_of = [&](const cached_token* t) {
    if (!plain_name_token(t)) return -1;
    for (std::size_t i = dropped.size(); i-- > 0;)
      if (dropped[i] == t->payload.locator.identifier) return 100000 + int(i);
    for (std::size_t i = names.size(); i-- > 0;)
      if (names[i].first == t->payload.locator.identifier) return names[i].second;
    return -1;
  };
  int depth = 0;
  bool in_list = false, after_list = false, typed = false;
  int angles = 0;
  const cached_token* previous = nullptr;
  for (const cached_token* t = first; t; previous = t, t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_end_of_source || k == tok_string_literal || k == tok_user_defined_literal) return false;
    if ((k == tok_int_constant || k == tok_float_constant || k == tok_char_constant) && t->payload_kind != cp_constant)
      return false;
    if (t == list && function) in_list = true;
    if (depth == 0 && (!function || after_list)) {
      // A member function only declared again outside; in the class, its
      // declaration whole.
      if (k == tok_semicolon) return !function || in_class;
      if (k == tok_lbrace || (function && (k == tok_colon || k == tok_try)) ||
          (!function && (k == tok_equal || k == tok_lparen)))
        return true;
      if (function && k == tok_equal) {  // "= default"
        out->push_back({t, -1});
        if (t->next) out->push_back({t->next, -1});
        return true;
      }
    }
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      if (--depth == 0 && in_list) {
        in_list = false;
        after_list = true;
      }
    }
    if (in_list && depth == 1 && k != tok_lparen) {
      if (k == tok_less && previous && previous->kind == tok_identifier) ++angles;
      if (k == tok_greater && angles > 0) --angles;
      if (k == tok_shift_right) angles = angles > 2 ? angles - 2 : 0;
      if (k == tok_comma && angles == 0) typed = false;
      if ((k == tok_const || k == tok_volatile) && angles == 0 && top_level_cv(t)) continue;
      const token_kind next = t->next ? t->next->kind : tok_end_of_source;
      if (plain_name_token(t) && typed && angles == 0 && previous && previous->kind != tok_colon_colon &&
          previous->kind != tok_typename && previous->kind != tok_class && previous->kind != tok_struct &&
          previous->kind != tok_union && previous->kind != tok_enum &&
          (next == tok_comma || next == tok_rparen || next == tok_equal || next == tok_lbracket)) {
        dropped.push_back(t->payload.locator.identifier);
        continue;
      }
      if (plain_name_token(t) || builtin_type_word(k) || k == tok_greater || k == tok_shift_right) typed = true;
    }
    out->push_back({t, param_of(t)});
  }
  return false;
}

bool same_definition_items(const std::vector<definition_item>& a, const std::vector<definition_item>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const cached_token* x = a[i].token;
    const cached_token* y = b[i].token;
    if (a[i].param != b[i].param || x->kind != y->kind) return false;
    if (a[i].param >= 0) continue;
    if (x->payload_kind != y->payload_kind) return false;
    if (x->payload_kind == cp_locator && x->payload.locator.identifier != y->payload.locator.identifier) return false;
    if (x->payload_kind == cp_constant && !constants_equal(x->payload.constant, y->payload.constant)) return false;
    if (x->payload_kind != cp_none && x->payload_kind != cp_locator && x->payload_kind != cp_constant) return false;
  }
  return true;
}

// Whether two definitions outside a class template (each its headers, its
// tokens from `first` and its member's name) define one member.
bool same_outside_definition(const std::vector<const template_header*>& a_headers, const cached_token* a_first,
                             const cached_token* a_member, const std::vector<const template_header*>& b_headers,
                             const cached_token* b_first, const cached_token* b_member) {
  if (a_headers.size() != b_headers.size() || !a_member || !b_member) return false;
  for (std::size_t i = 0; i < a_headers.size(); ++i)
    if (!same_param_kinds(a_headers[i], b_headers[i])) return false;
  std::vector<definition_item> a, b;
  return outside_definition_items(a_headers, a_first, a_member, &a) &&
         outside_definition_items(b_headers, b_first, b_member, &b) && same_definition_items(a, b);
}

// Whether two argument lists as written ("<U*>" from their "<") are the
// same, a name of the outer or inner parameters standing as its position
// in that list.
// `param_lists`: the lists are "template<...>" parameter lists, where
// "typename" and "class" are one.
bool same_written_args(const cached_token* a, const std::vector<const identifier_entry*>& a_outer,
                       const std::vector<const identifier_entry*>& a_inner, const cached_token* b,
                       const std::vector<const identifier_entry*>& b_outer,
                       const std::vector<const identifier_entry*>& b_inner, bool param_lists = false) {
  if (!a || !b) return false;
  auto param = [](const cached_token* t, const std::vector<const identifier_entry*>& outer,
                  const std::vector<const identifier_entry*>& inner) {
    if (t->payload_kind != cp_locator || !t->payload.locator.identifier) return -1;
    for (std::size_t i = 0; i < inner.size(); ++i)
      if (inner[i] == t->payload.locator.identifier) return 1000 + static_cast<int>(i);
    for (std::size_t i = 0; i < outer.size(); ++i)
      if (outer[i] == t->payload.locator.identifier) return static_cast<int>(i);
    return -1;
  };
  // The tokens of each list, a ">>" as the two ">" it closes ("O<int>>" is
  // "O<int> >").
  auto flat = [](const cached_token* t, std::vector<const cached_token*>* out) {
    const cached_token* end = after_angles(const_cast<cached_token*>(t));
    if (!end) return false;
    for (; t != end; t = t->next) {
      out->push_back(t);
      if (t->kind == tok_shift_right) out->push_back(t);
    }
    return true;
  };
  std::vector<const cached_token*> as, bs;
  if (!flat(a, &as) || !flat(b, &bs) || as.size() != bs.size()) return false;
  for (std::size_t i = 0; i < as.size(); ++i) {
    a = as[i];
    b = bs[i];
    auto kind = [param_lists](const cached_token* t) {
      if (param_lists && t->kind == tok_typename) return tok_class;
      return t->kind == tok_shift_right ? tok_greater : t->kind;
    };
    if (kind(a) != kind(b)) return false;
    const int pa = param(a, a_outer, a_inner), pb = param(b, b_outer, b_inner);
    if (pa != pb) return false;
    if (pa < 0 && a->payload_kind == cp_locator &&
        (b->payload_kind != cp_locator || a->payload.locator.identifier != b->payload.locator.identifier))
      return false;
    if (pa < 0 && a->payload_kind == cp_constant &&
        (b->payload_kind != cp_constant || !constants_equal(a->payload.constant, b->payload.constant)))
      return false;
  }
  return true;
}

bool same_written_args(const cached_token* a, const template_header* a_outer, const template_header* a_inner,
                       const cached_token* b, const template_header* b_outer, const template_header* b_inner) {
  return same_written_args(a, header_param_names(a_outer), header_param_names(a_inner), b,
                           header_param_names(b_outer), header_param_names(b_inner));
}

}  // namespace

void report_member_defined_again(const cached_token* name, bool member_template, const source_position* before) {
  // No symbol of the member is made before an instance of the class
  // template around it: one stands in for the message.
  const fe_symbol* named = alloc_symbol(member_template ? sk_class_template : sk_class_or_struct,
                                        const_cast<identifier_entry*>(name->payload.locator.identifier), name->position);
  diag_at_pos_entity(ds_error, 248, &name->position, before, named);
}

bool same_member_function_written(const cached_token* a_first, const cached_token* a_name,
                                  const cached_token* b_first, const cached_token* b_name) {
  std::vector<definition_item> a, b;
  return outside_definition_items({}, a_first, a_name, &a, true) && outside_definition_items({}, b_first, b_name, &b, true) &&
         same_definition_items(a, b);
}

void report_member_function_declared_again(const cached_token* name, const cached_token* before) {
  // As for a member class: no symbol yet, one stands in for the message.
  const fe_symbol* named = alloc_symbol(sk_member_function,
                                        const_cast<identifier_entry*>(before->payload.locator.identifier),
                                        before->position);
  error_at_entity(405, &name->position, named);
}

bool same_written_partial_head(const cached_token* a_params, const cached_token* a_args,
                               const std::vector<const identifier_entry*>& a_outer, const cached_token* b_params,
                               const cached_token* b_args, const std::vector<const identifier_entry*>& b_outer) {
  const std::vector<const identifier_entry*> a_names = written_param_names(a_params);
  const std::vector<const identifier_entry*> b_names = written_param_names(b_params);
  return same_written_args(a_params, a_outer, a_names, b_params, b_outer, b_names, true) &&
         same_written_args(a_args, a_outer, a_names, b_args, b_outer, b_names);
}

namespace {

// "template<class U> struct M<U, int>" in the class template's definition
// (its own class or a class nested in it), whose arguments as written are
// the definition's ("X<T>::M<U, int>::f" under the outer and inner
// headers): that partial specialization's "<" after M, or null.
const cached_token* declared_member_partial(const template_header* declaring, const identifier_entry* m_name,
                                            const cached_token* args, const template_header* outer,
                                            const template_header* inner) {
  const std::vector<const identifier_entry*> outer_names = header_param_names(outer);
  const std::vector<const identifier_entry*> inner_names = header_param_names(inner);
  const std::vector<const identifier_entry*> declaring_names = header_param_names(declaring);
  for (const cached_token* t = declaring && declaring->tokens ? declaring->tokens->first : nullptr; t; t = t->next) {
    if (t->kind != tok_template || !t->next || t->next->kind != tok_less) continue;
    const cached_token* key = after_angles(t->next);
    const cached_token* id = key ? key->next : nullptr;
    if (!key || !(key->kind == tok_class || key->kind == tok_struct || key->kind == tok_union) || !plain_name_token(id) ||
        id->payload.locator.identifier != m_name || !id->next || id->next->kind != tok_less)
      continue;
    if (same_written_args(args, outer_names, inner_names, id->next, declaring_names, written_param_names(t->next)))
      return id->next;
  }
  return nullptr;
}

// Whether the definition defines the member class template of the name
// ("template<...> struct M {" or "... struct M : B {"), not only declares it.
bool defines_member_class_template(const template_header* d, const identifier_entry* name) {
  for (const cached_token* t = d && d->tokens ? d->tokens->first : nullptr; t; t = t->next) {
    if (t->kind != tok_template || !t->next || t->next->kind != tok_less) continue;
    const cached_token* key = after_angles(const_cast<cached_token*>(t->next));
    const cached_token* id = key ? key->next : nullptr;
    if (key && (key->kind == tok_class || key->kind == tok_struct || key->kind == tok_union) && plain_name_token(id) &&
        id->payload.locator.identifier == name && id->next &&
        (id->next->kind == tok_lbrace || id->next->kind == tok_colon || id->next->kind == tok_final))
      return true;
  }
  return false;
}

// A member of a class template defined outside it takes its default
// arguments from the class's declaration only: a "=" in the parameters
// after the member's name (from `name`, "In::f(", "f)(") is refused.
void refuse_outside_default_arguments(const cached_token* name) {
  while (plain_name_token(name) && name->next && name->next->kind == tok_colon_colon) name = name->next->next;
  if (name && name->kind == tok_tilde) name = name->next;
  if (!plain_name_token(name)) return;
  const cached_token* t = name->next;
  while (t && t->kind == tok_rparen) t = t->next;
  if (!t || t->kind != tok_lparen) return;
  int depth = 0;
  for (; t; t = t->next) {
    if (t->kind == tok_lparen || t->kind == tok_lbracket || t->kind == tok_lbrace) ++depth;
    if ((t->kind == tok_rparen || t->kind == tok_rbracket || t->kind == tok_rbrace) && --depth == 0) return;
    if (depth == 1 && t->kind == tok_equal) {
      error_at(348, &t->position);
      return;
    }
  }
}

// "template<class T> template<class U> int X<T>::M<U>::f() {...}", the
// tokens from M: a member of the member class template M of every
// instance of X, read with T bound to that instance's arguments.
void define_member_of_member_template(class_template_record* r, const partial_specialization* partial,
                                      template_header* h, cached_token* m_token, std::vector<const char*> nested) {
  const identifier_entry* m_name = m_token->payload.locator.identifier;
  template_header* inner = read_inner_header(h);
  // A class's body ends at the ";" after it, which a "(" in the head
  // ("M<U (*)(V)>::B {...}") left outside the tokens.
  const token_kind key = inner->tokens->first ? inner->tokens->first->kind : tok_end_of_source;
  const cached_token* last = inner->tokens->first;
  while (last && last->next) last = last->next;
  if ((key == tok_class || key == tok_struct || key == tok_union) && last && last->kind == tok_rbrace &&
      current_token.kind == tok_semicolon) {
    cache_current_token(inner->tokens);
    next_token();
  }
  append_end_token_to_cache(inner->tokens);
  inner->end_position = last_token_position(inner->tokens);
  // Where the inner tokens name M: "X<...>::M<...>::".
  cached_token* member = nullptr;
  const cached_token* m_args = nullptr;
  for (cached_token* t = inner->tokens->first; t && !member; t = t->next) {
    if (t->kind != tok_identifier || t->payload_kind != cp_locator || t->payload.locator.identifier != m_name ||
        !t->next || t->next->kind != tok_less)
      continue;
    cached_token* c = after_angles(t->next);
    if (c && c->kind == tok_colon_colon) {
      member = c->next;
      m_args = t->next;
    }
  }
  if (inner->malformed || !member) {
    error_at(40, &h->position);
    release_template_header(inner);
    return;
  }
  refuse_outside_default_arguments(member);
  // "X<T>::M<U*>::B": a member of the partial specialization of M of that
  // pattern written outside both, read over its arguments.
  const outside_member_partial* in_partial = nullptr;
  for (const outside_member_partial& o : outside_member_partials)
    if (o.owner == r && o.partial == partial && std::strcmp(o.name, m_name->name) == 0 && same_names(o.nested, nested) &&
        same_written_args(m_args, h, inner, written_args_of(o.inner, m_name), o.outer, o.inner))
      in_partial = &o;
  // "X<T>::M<U*>::B" of a partial specialization of M that X's class
  // declares: matched to that declaration in each instance of X by the
  // arguments as written.
  const cached_token* partial_args = nullptr;
  if (!in_partial && !own_written_args(m_args, inner)) {
    const template_header* declaring = partial ? partial->header : r->definition;
    if (!declared_member_partial(declaring, m_name, m_args, h, inner)) {
      // No partial specialization of M has the pattern: the qualifier
      // names an instance over the parameters that is no class.
      error_at(defines_member_class_template(declaring, m_name) ? 500 : 70, &m_token->position);
      release_template_header(inner);
      return;
    }
    partial_args = m_args;
  }
  auto* m = static_cast<member_definition*>(fe_xmalloc(sizeof(member_definition)));
  *m = member_definition{};
  m->header = inner;
  m->outer_header = h;
  if (in_partial) m->partial_header = in_partial->inner;
  m->partial_args = partial_args;
  const token_kind first = inner->tokens->first ? inner->tokens->first->kind : tok_end_of_source;
  m->member_template = first == tok_template;
  // "struct X<T>::M<U>::B {...}": made with M's instance, as a use may
  // need it complete.
  m->member_class = first == tok_class || first == tok_struct || first == tok_union;
  name_defined_member(m, member, m_name);
  m->name_token = member;
  // The same member of M defined twice.
  if (!m->member_class)
    for (const outside_nested_member& o : outside_nested_members)
      if (o.owner == r && o.partial == partial && std::strcmp(o.member_class, m_name->name) == 0 &&
          same_names(o.nested, nested) && o.def->member_name == m->member_name && !o.def->member_class &&
          o.def->partial_header == m->partial_header && o.def->outer_header &&
          same_outside_definition({o.def->outer_header, o.def->header}, o.def->header->tokens->first,
                                  o.def->name_token, {h, inner}, inner->tokens->first, member)) {
        diag_at_pos_entity(ds_error, 248, &member->position, &o.def->header->position, r->symbol);
        release_member_definition(m);
        release_template_header(inner);
        return;
      }
  h->kept = inner->kept = true;
  outside_nested_members.push_back({r, m_name->name, m, partial, std::move(nested), in_partial ? in_partial->outer : nullptr});
  // Instances made already take it too.
  for (class_template_record* c : all_records)
    for (class_instance* i = c->member_class ? c->instances : nullptr; i; i = i->next)
      if (i->instantiated && !i->specialized)
        for_outside_nested_members(i, [&](member_definition* d) {
          if (d != m) return;
          if (m->member_class) make_member_class(i, m);
          else pending_members.push_back({i, m});
        });
}

}  // namespace

void report_member_definition_refusals() {
  for (fe_symbol* s : refused_instances.instances) error_at_entity(847, &refused_instances.position, s);
  refused_instances.instances.clear();
}

// The member function definition outside a class template that
// take_member_definition took last, with its class's definition: checked
// once it is read (check_member_definition_taken).
struct member_definition_check {
  const template_header* member;
  const template_header* cls;
  // A member of a nested class that has base classes.
  bool nested_bases;
  // A member of a member class template of a class that is no template's:
  // the classes it is nested in, from the innermost.
  std::vector<il_type*> nest;
  // The namespace the class template is declared in.
  il_namespace* home;
};
member_definition_check member_definition_to_check{};

// Whether the name `name` in the tokens from `first` comes right after
// "C::" with C the name of the class `cls` ("S::M<U>::f").
bool named_after_class(const cached_token* first, const cached_token* name, const il_type* cls) {
  const fe_symbol* s = cls ? cls->header.symbol : nullptr;
  const cached_token* prev = nullptr;
  const cached_token* prev2 = nullptr;
  for (const cached_token* t = first; t && t != name; t = t->next) {
    prev2 = prev;
    prev = t;
  }
  return s && prev && prev->kind == tok_colon_colon && plain_name_token(prev2) &&
         prev2->payload.locator.identifier == s->identifier;
}

void check_member_definition_taken(template_header* h) {
  const member_definition_check c = member_definition_to_check;
  member_definition_to_check = member_definition_check{};
  const member_class_template_check m = member_class_template_to_check;
  member_class_template_to_check = {};
  const scope_kind where = scope_stack[scope_stack_depth].kind;
  if (!fe_settings.sw[opt_parse_templates] ||
      (where != sck_file && where != sck_namespace && where != sck_namespace_extension))
    return;
  if (c.member == h)
    check_class_template_member_outside(c.cls, h, c.nested_bases, c.home, c.nest.empty() ? nullptr : &c.nest);
  if (m.outer == h) check_class_template_members(m.inner, m.cls, m.nested_bases);
}

// Whether the "(" at `open`, after a token of kind `before`, groups a
// declarator ("void (X<T>::f)()", "int (*X<T>::g())[3]") rather than
// opening a parameter list or an operand ("f(X<T>::type)", "decltype(...)").
bool declarator_group(token_kind before, const cached_token* open) {
  const cached_token* in = open->next;
  if (!in) return false;
  const bool pointer = in->kind == tok_star || in->kind == tok_amp || in->kind == tok_amp_amp;
  const bool name = in->kind == tok_identifier || in->kind == tok_colon_colon;
  if (!pointer && !name) return false;
  switch (before) {
    case tok_void: case tok_bool: case tok_char: case tok_wchar_t: case tok_char16_t: case tok_char32_t:
    case tok_short: case tok_int: case tok_long: case tok_signed: case tok_unsigned: case tok_float:
    case tok_double: case tok_auto: case tok_const: case tok_volatile: case tok_star: case tok_amp:
    case tok_amp_amp:
      return true;
    case tok_identifier: case tok_greater: case tok_lparen:
      break;
    default:
      return false;
  }
  // After a type's name: a group when its ")" is followed by the
  // declarator's parameters or bounds.
  int depth = 0;
  for (const cached_token* t = open; t; t = t->next) {
    if (t->kind == tok_lparen || t->kind == tok_lbracket) ++depth;
    if ((t->kind == tok_rparen || t->kind == tok_rbracket) && --depth == 0)
      return t->next && (t->next->kind == tok_lparen || t->next->kind == tok_lbracket);
  }
  return false;
}

bool take_member_definition(template_header* h) {
  if (h->count == 0 || h->malformed || all_records.empty()) return false;
  // A member template's own header inside such a definition.
  if (member_being_made) return false;
  // "template<class T> template<class U> struct A<T>::In {...};": a member
  // class template of a class template, defined outside.
  // ("X<T>::M<U>::B", a member class of a member class template's
  // instances, is a member of M: read below.)
  if (const cached_token* t = h->tokens->first; t && t->kind == tok_template) {
    int angles = 0;
    for (t = t->next; t; t = t->next) {
      if (t->kind == tok_less) ++angles;
      if (t->kind == tok_greater && --angles == 0) break;
      if (t->kind == tok_shift_right && (angles -= 2) <= 0) break;
    }
    if (t && t->next && (t->next->kind == tok_class || t->next->kind == tok_struct || t->next->kind == tok_union) &&
        !member_of_member_template_head(t->next->next)) {
      define_member_class_template_outside(h);
      return true;
    }
  }
  // "Name <...> ::" at the outer level of the declaration, with Name a
  // class template.
  int parens = 0;
  int outer_angles = 0;  // a name inside another's template arguments names no member
  // Inside a name that "typename" begins ("typename N::X<T>::type f()"):
  // a member type in the declaration's type, the declarator still to come.
  // The name ends where a name follows a name or its "<...>" with no "::"
  // ("typename X<T>::size_type X<T>::npos").
  bool after_typename = false;
  token_kind before = tok_end_of_source;
  // After "X<int>::" in a member template's definition that a "template<>"
  // begins: the instance X<int>, whose members the names after it are.
  il_type* instance_scope = nullptr;
  const cached_token* qualifier = nullptr;  // the name before the "::" before t
  std::vector<bool> groups;                 // each open "(" or "[": a declarator's group
  for (cached_token* t = h->tokens->first, *previous = nullptr; t; before = t->kind, previous = t, t = t->next) {
    if (t->kind == tok_colon_colon) qualifier = previous && previous->kind == tok_identifier ? previous : nullptr;
    if (t->kind == tok_typename) after_typename = true;
    else if (parens == 0 && outer_angles == 0 &&
             (t->kind == tok_identifier ? before == tok_identifier || before == tok_greater
                                        : t->kind != tok_colon_colon && t->kind != tok_less &&
                                              t->kind != tok_greater && t->kind != tok_shift_right))
      after_typename = false;
    // A declarator's own parentheses ("void (X<T>::f)()", "int (*X<T>::g())[3]")
    // leave the name at the outer level.
    if (t->kind == tok_lparen || t->kind == tok_lbracket) {
      const bool group = parens == 0 && outer_angles == 0 && t->kind == tok_lparen && declarator_group(before, t);
      groups.push_back(group);
      if (!group) ++parens;
    }
    if ((t->kind == tok_rparen || t->kind == tok_rbracket) && !groups.empty()) {
      if (!groups.back()) --parens;
      groups.pop_back();
    }
    if (parens == 0 && t->kind == tok_less) ++outer_angles;
    if (parens == 0 && t->kind == tok_greater && outer_angles > 0) --outer_angles;
    if (parens == 0 && t->kind == tok_shift_right) outer_angles = outer_angles > 2 ? outer_angles - 2 : 0;
    if (t->kind == tok_lbrace || t->kind == tok_equal || t->kind == tok_semicolon) return false;
    if (parens != 0 || outer_angles != 0 || t->kind != tok_identifier || !t->next || t->next->kind != tok_less)
      continue;
    if (t->payload_kind != cp_locator || !t->payload.locator.identifier) continue;
    class_template_record* r = nullptr;
    class_template_record* in_scope = nullptr;
    for (class_template_record* c : all_records)
      if (c->symbol->identifier == t->payload.locator.identifier &&
          (!instance_scope || c->member_class == instance_scope)) {
        r = c;
        if (!instance_scope && names_record_scope(c, before == tok_colon_colon ? qualifier : nullptr,
                                                  before == tok_colon_colon))
          in_scope = c;
      }
    // Templates of one name in two namespaces (or classes): the one the
    // qualifier names, or the one of the namespace the definition is in.
    if (in_scope) r = in_scope;
    if (!r) continue;
    int angles = 0;
    cached_token* u = t->next;
    for (; u; u = u->next) {
      if (u->kind == tok_less) ++angles;
      if (u->kind == tok_greater) --angles;
      if (u->kind == tok_shift_right) angles -= 2;
      if (angles <= 0) break;
    }
    if (!u || angles != 0 || !u->next || u->next->kind != tok_colon_colon) continue;
    // In a group, the qualified name is the declarator's.
    if (!groups.empty() && groups.back() &&
        !(u->next->next && (u->next->next->kind == tok_identifier || u->next->next->kind == tok_operator ||
                            u->next->next->kind == tok_tilde)))
      continue;
    // "typename X<T>::type f()" and "X<T>::type& f()" name a member type in
    // the declaration's type: the declarator is still to come.
    if (after_typename) continue;
    if (cached_token* m = u->next->next; m && m->kind == tok_identifier && m->next) {
      token_kind k = m->next->kind;
      if (k == tok_identifier || k == tok_star || k == tok_amp || k == tok_amp_amp || k == tok_const ||
          k == tok_operator)
        continue;
    }
    // "X<bool, A>::f": a member of the partial specialization of that
    // pattern, made for its instances only.
    bool own = false;
    bool read = false;
    il_template_arg* args = nullptr;
    const partial_specialization* partial = written_member_pattern(r, h, t->next, &own, &read, &args);
    if (read && !own && !partial && inside_explicit_specialization(h) && !instance_scope) {
      // "template<> template<class U> int X<int>::g(U)", "... X<int>::M<U*>::f()":
      // X<int> is a class of its own, read as a plain class's member
      // template (or its member's).
      bool dependent = false;
      for (il_template_arg* a = args; a; a = a->next)
        if (template_arg_is_dependent(a)) dependent = true;
      class_instance* inst = dependent ? nullptr : class_instance_for_args(r, args, &t->position, true);
      if (inst) {
        instantiate_class_instance(inst, &t->position);
        instance_scope = inst->cls;
        before = tok_colon_colon;
        t = u->next;
        continue;
      }
    }
    if (read && !own && !partial && (!inside_explicit_specialization(h) || instance_scope)) {
      refuse_unknown_member_pattern(r, &t->position);
      return true;
    }
    // "X<T>::M<U>::f" with a second header: a member of X's member class
    // template M.
    // "X<T>::A::M<U>::f": M is a member of the class A nested in X.
    cached_token* c = u->next->next;
    std::vector<const char*> nested;
    std::vector<source_position> nested_at;
    if (h->tokens->first->kind == tok_template)
      while (plain_name_token(c) && c->next && c->next->kind == tok_colon_colon) {
        nested.push_back(c->payload.locator.identifier->name);
        nested_at.push_back(c->position);
        c = c->next->next;
      }
    if (h->tokens->first->kind == tok_template && plain_name_token(c) && c->next && c->next->kind == tok_less) {
      cached_token* after = after_angles(c->next);
      const template_header* declaring = partial ? partial->header : r->definition;
      // "X<T>::N<U>::f", "X<T>::A::N<U>::f" with no N anywhere in X's class.
      if (after && after->kind == tok_colon_colon && declaring && !instance_scope &&
          !mentions_name(declaring, c->payload.locator.identifier->name)) {
        error_at_str_entity(136, &c->position, c->payload.locator.identifier->name, r->symbol);
        return true;
      }
      if (after && after->kind == tok_colon_colon &&
          declares_member_class_template(declaring, c->payload.locator.identifier->name)) {
        // Each class on the way must be declared in the template too.
        for (std::size_t i = 0; i < nested.size(); ++i)
          if (!declares_class_named(declaring, nested[i])) {
            error_at_str_entity(136, &nested_at[i], nested[i], r->symbol);
            return true;
          }
        // A member function of M itself or of a class nested in M
        // ("X<T>::M<U>::f(", "X<T>::M<U>::In::f("), M and each class on
        // the way defined in X's class: checked once read.
        // ("X<T>::A::M<U>::f": M and each class on the way to it too.)
        int defined = nested.empty() ? member_class_template_defined(declaring, c->payload.locator.identifier)
                                     : nested_member_class_template_defined(declaring, nested,
                                                                            c->payload.locator.identifier);
        const cached_token* named = after->next;
        while (defined != 0 && plain_name_token(named) && named->next && named->next->kind == tok_colon_colon) {
          defined = std::max(defined, nested_class_defined(declaring, named->payload.locator.identifier->name));
          named = named->next->next;
        }
        if (defined != 0 && !instance_scope && !r->member_class && !r->param_position && named &&
            named->kind == tok_identifier && named->next && named->next->kind == tok_lparen)
          member_definition_to_check = {h, declaring, defined == 2, {}, r->home_namespace};
        if (report_unbalanced_declarator(h)) return true;
        define_member_of_member_template(r, partial, h, c, std::move(nested));
        return true;
      }
    }
    if (report_unbalanced_declarator(h)) return true;
    // "template <class T> template <class U> void X<T>::f<U*>(U*)": no
    // partial specialization of a member function template.
    if (const cached_token* after = u->next->next->next;
        !instance_scope && after && after->kind == tok_less && plain_name_token(u->next->next)) {
      const cached_token* past = after_angles(const_cast<cached_token*>(after));
      if (past && past->kind == tok_lparen) {
        error_at(789, &u->next->next->position);
        return true;
      }
    }
    // A member of a class template only declared ("template<class T> struct
    // X;"): its class is incomplete, and has no members yet.
    if (!instance_scope && !r->member_class && !partial && !r->definition) {
      error_at(70, &t->position);
      return true;
    }
    // "template<> template<class U> int X<int>::M<U*>::f()": the "template<>" is this definition's.
    if (instance_scope) take_enclosing_explicit_specialization();
    auto* m = static_cast<member_definition*>(fe_xmalloc(sizeof(member_definition)));
    *m = member_definition{};
    m->header = h;
    m->partial_header = partial ? partial->header : nullptr;
    m->member_template = h->tokens->first->kind == tok_template;
    name_defined_member(m, u->next->next, r->symbol->identifier);
    h->kept = true;
    if (!instance_scope) refuse_outside_default_arguments(u->next->next);
    // A member of the class itself must be declared in its definition
    // ("template<class T> void X<T>::undeclared() {}").
    const template_header* declaring_class = partial ? partial->header : r->definition;
    if (m->member_name && m->nested_class_count == 0 && !instance_scope && declaring_class &&
        !mentions_name(declaring_class, m->member_name)) {
      const cached_token* at = u->next->next;
      while (at && !(at->kind == tok_identifier && at->payload_kind == cp_locator && at->payload.locator.identifier &&
                     std::strcmp(at->payload.locator.identifier->name, m->member_name) == 0))
        at = at->next;
      error_at_str_entity(136, at ? &at->position : &u->position, m->member_name, r->symbol);
    } else if (m->member_name && m->nested_class_count == 0 && !instance_scope && declaring_class &&
               !m->member_template && u->next->next->next && u->next->next->next->kind == tok_lparen &&
               !declared_signature_may_match(declaring_class, m->member_name, h->tokens->first, t, u->next->next,
                                             r->symbol->identifier)) {
      // Declared, but with other parameters, qualifiers or result
      // ("void f(int);" defined as "void X<T>::f(long)").
      error_at_entity(148, &u->next->next->position, r->symbol);
    } else if (m->member_name && m->nested_class_count == 0 && !instance_scope && declaring_class && !partial &&
               u->next->next->next && u->next->next->next->kind == tok_lparen &&
               declares_functions_only_of_kind(declaring_class, m->member_name, !m->member_template)) {
      // A member template defined without its own header, or a plain
      // member with one ("template <class T> void X<T>::f() {}" for
      // "template <class U> void f();").
      error_at_entity(778, &u->next->next->position, r->symbol);
    }
    // A static data member initialized in the class and again here (149
    // at the initializer, as every instance would give).
    if (const cached_token* init = u->next->next->next;
        m->member_name && m->nested_class_count == 0 && !instance_scope && declaring_class && !m->member_template &&
        init && (init->kind == tok_equal || init->kind == tok_lbrace) &&
        initializes_static_member(declaring_class, m->member_name)) {
      const fe_symbol* named = alloc_symbol(sk_static_data_member, u->next->next->payload.locator.identifier,
                                            u->next->next->position);
      ++diag_repeat_reads;
      error_at_entity(149, &init->position, named);
      --diag_repeat_reads;
    }
    // An operator the class never declares ("bool X<T>::operator==(...)").
    if (const cached_token* op = u->next->next; !instance_scope && declaring_class && op->kind == tok_operator &&
                                                op->next && op->next->kind != tok_identifier &&
                                                !declares_operator(declaring_class, op->next->kind)) {
      std::string name = std::string("operator") + (token_spelling_is_identifier_like(op->next->kind) ? " " : "") +
                         token_names[op->next->kind];
      if (op->next->kind == tok_lparen || op->next->kind == tok_lbracket)
        name += op->next->kind == tok_lparen ? ")" : "]";
      error_at_str_entity(136, &op->position, name.c_str(), r->symbol);
    }
    // A function member of the class itself ("X<T>::f(", "X<T*>::f(", a
    // member template's; not a member of a nested class): checked once
    // read.
    // A member of a class nested in it ("X<T>::In::f(") when each class on
    // the way is defined in the template's class.
    const cached_token* named = u->next->next;
    const template_header* cls = partial ? partial->header : r->definition;
    bool nested_known = true;
    bool nested_bases = false;
    while (nested_known && plain_name_token(named) && named->next && named->next->kind == tok_colon_colon) {
      const int defined = nested_class_defined(cls, named->payload.locator.identifier->name);
      nested_known = defined != 0;
      nested_bases = nested_bases || defined == 2;
      named = named->next->next;
    }
    // A member class template of a class that is no template's
    // ("S::M<U>::f("): the classes it is nested in find their members.
    std::vector<il_type*> nest;
    const bool plain_member = r->member_class && plain_class_nest(r->member_class, true, &nest) &&
                              named_after_class(h->tokens->first, t, nest.front());
    // (Not one a declarator's parentheses group: its type is read by the
    // instances only.)
    const bool grouped = !groups.empty() && groups.back();
    if (nested_known && !grouped && !instance_scope && (!r->member_class || plain_member) && !r->param_position && cls &&
        named && named->kind == tok_identifier && named->next && named->next->kind == tok_lparen) {
      // A member class template of a plain class belongs to its class's namespace.
      il_namespace* home = nest.empty() ? r->home_namespace : enclosing_namespace_of_class(nest.back());
      member_definition_to_check = {h, cls, nested_bases, std::move(nest), home};
    }
    m->name_token = u->next->next;
    member_definition** tail = &r->members;
    while (*tail) {
      // The same member defined twice ("template<class T> void X<T>::f(int) {}"
      // again, or with other names of its parameters).
      if ((*tail)->member_name == m->member_name && (*tail)->partial_header == m->partial_header &&
          !m->member_class && !(*tail)->member_class && !instance_scope &&
          same_outside_definition({(*tail)->header}, (*tail)->header->tokens->first, (*tail)->name_token, {h},
                                  h->tokens->first, m->name_token)) {
        diag_at_pos_entity(ds_error, 248, &u->next->next->position, &(*tail)->header->position, r->symbol);
        h->kept = false;
        release_member_definition(m);
        return true;
      }
      tail = &(*tail)->next;
    }
    *tail = m;
    for (class_instance* i = r->instances; i; i = i->next)
      if (i->instantiated && !i->specialized && member_of_pattern(i, m)) pending_members.push_back({i, m});
    return true;
  }
  return false;
}

namespace {

bool make_member(pending_member p);

// Whether a use that may run named the member (the entity's own mark is
// set for every member of a class; a name met only in sizeof, decltype or
// noexcept does not count: the body may be ill-formed for the arguments).
bool entity_used(const il_entity_header& h) { return h.symbol && symbol_evaluated_use(h.symbol); }

// A virtual function is called through the class's table, which every
// instance has; any other member (a destructor or conversion function
// too: their implicit calls mark them) is made only for a use that may
// run, and one never so used is not made (its body may be invalid for the
// instance's arguments: a unique_ptr's destructor over a class that is
// incomplete here).
bool routine_needed(const il_routine* r) {
  return (r->routine_flags[0] & rf0_virtual) || (r->routine_flags[6] & rf6_explicitly_instantiated) ||
         entity_used(r->header);
}

// Reads a member function body written in the class, as a member of the
// instance.
void make_kept_body(class_instance* inst, int i) {
  class_template_record* r = inst->tmpl;
  if (r->home_namespace) push_namespace_reactivation_scopes(r->home_namespace);
  open_member_class_scopes(r);
  // Defined outside its class template: that template's parameters as the
  // definition names them ("template<class X> template<class U> struct
  // P<X>::C {...}").
  const bool outside = bind_outside_pattern_outer_params(inst);
  if (inst->specialized)
    open_specialization_scope(r->symbol, inst->cls);
  else
    bind_params(inst->pattern, inst->pattern_args, r->symbol, inst->cls);
  set_instantiation_context(inst->cls->header.symbol, &inst->requested_at);
  source_position saved_horizon = lookup_horizon();
  set_lookup_horizon(inst->specialized ? null_source_position : inst->pattern->end_position);
  parse_kept_member_body(i);
  set_lookup_horizon(saved_horizon);
  set_instantiation_context(nullptr, nullptr);
  pop_to_saved_scope_depth();
  if (outside) pop_to_saved_scope_depth();
  close_member_class_scopes(r);
  if (r->home_namespace) pop_namespace_reactivation_scopes();
}

// The classes nested in the instance on the way to the member the
// definition defines, outermost first, each given to visit (which answers
// true to stop); answers the scope of the last class reached: the
// instance's own or a nested class's, null when a class is missing.
template <typename F>
const il_scope* walk_defined_member_classes(const class_instance* inst, const member_definition* m, F visit) {
  const il_scope* scope = inst->cls->class_part.class_supplement->member_scope;
  for (int n = 0; scope && n < m->nested_class_count; ++n) {
    const il_type* nested = nullptr;
    for (const il_type* t = scope->types; t && !nested; t = t->next)
      if (is_class_type(t) && t->header.name && std::strcmp(t->header.name, m->nested_classes[n]) == 0)
        nested = t;
    if (nested && visit(nested)) return nullptr;
    scope = nested && nested->class_part.class_supplement ? nested->class_part.class_supplement->member_scope
                                                          : nullptr;
  }
  return scope;
}

// The scope of the class whose member the definition defines: the
// instance's own or a class nested in it; null when there is none.
const il_scope* defined_member_scope(const class_instance* inst, const member_definition* m, bool* unmade) {
  return walk_defined_member_classes(inst, m, [&](const il_type* nested) {
    if (unmade && (nested->type_flags & tf_incomplete)) *unmade = true;
    return false;
  });
}

// Whether a class on the way to the member is an explicit specialization
// ("template<> struct Y<char>::B {...}"): the template's definitions of
// the members of its B are not that class's.
bool member_of_specialized_class(const class_instance* inst, const member_definition* m) {
  bool specialized = false;
  walk_defined_member_classes(inst, m, [&](const il_type* nested) {
    return specialized = specialized_member_classes.count(nested) != 0;
  });
  return specialized;
}

// Whether an instance's member function defined outside the class is
// used (as routine_needed), or is to be defined by an explicit
// instantiation.
bool instance_routine_needed(const class_instance* inst, const il_routine* r) {
  if (r->routine_flags[6] & (rf6_instantiated_elsewhere | rf6_member_specialized)) return false;
  if (inst->instantiated_elsewhere && !(r->routine_flags[6] & rf6_explicitly_instantiated)) return false;
  return inst->explicitly_instantiated || (r->routine_flags[6] & rf6_explicitly_instantiated) || routine_needed(r);
}

// Whether the instance's member that the definition defines is used: a
// routine referenced or virtual, a static data member referenced. A name
// the class does not have is made, so that its message is given.
bool member_needed(const pending_member& p) {
  const class_instance* inst = p.inst;
  const member_definition* m = p.def;
  if (p.routine) return instance_routine_needed(inst, p.routine);
  // A member template's definition only gives the template its body (its
  // instances are made for their uses); the class's routines of its name
  // are other overloads.
  if (!m->member_name || m->member_template) return true;
  bool unmade = false;
  const il_scope* scope = defined_member_scope(inst, m, &unmade);
  // A member of a nested class not made yet is not used yet either.
  if (unmade) return false;
  if (!scope) return true;
  bool found = false;
  for (const il_routine* r = scope->routines; r; r = r->next) {
    if (!r->header.name || std::strcmp(r->header.name, m->member_name) != 0) continue;
    found = true;
    // "extern template" on the member: another unit defines it; an explicit
    // specialization has its own definition.
    if (r->routine_flags[6] & (rf6_instantiated_elsewhere | rf6_member_specialized)) continue;
    if (routine_needed(r)) return true;
  }
  for (const il_variable* v = scope->variables; v; v = v->next) {
    if (!v->header.name || std::strcmp(v->header.name, m->member_name) != 0) continue;
    found = true;
    if (v->variable_flags[2] & (vf2_instantiated_elsewhere | vf2_specialized)) continue;
    if (entity_used(v->header) || (v->variable_flags[2] & vf2_explicitly_instantiated)) return true;
  }
  return !found;
}

// The directive defines every member function here, those of nested
// classes too, whether the unit uses them or not.
void mark_members_explicitly_instantiated(il_type* cls) {
  check_nesting_depth("class");
  const il_scope* scope = cls->class_part.class_supplement ? cls->class_part.class_supplement->member_scope : nullptr;
  if (!scope) return;
  for (il_routine* r = scope->routines; r; r = r->next)
    if (!(r->routine_flags[6] & rf6_member_specialized)) r->routine_flags[6] |= rf6_explicitly_instantiated;
  for (il_type* t = scope->types; t; t = t->next) {
    // Its member classes are made with it, though unused.
    if (is_class_type(t) && !class_instance_of(t)) make_nested_instance_class(t);
    if (is_class_type(t) && t->class_part.class_supplement && !class_instance_of(t))
      mark_members_explicitly_instantiated(t);
  }
}

}  // namespace

void explicitly_instantiate_class(il_type* cls, std::uint8_t kind, const source_position* pos) {
  class_instance* inst = class_instance_of(cls);
  if (!inst || inst->dependent) {
    subsystem_not_available("explicit instantiations of classes that are no template instance");
    return;
  }
  // An explicit specialization's own definition stands.
  if (inst->specialized) return;
  int errors_before = error_count;
  instantiate_class_instance(inst, pos);
  if (!inst->instantiated) {
    if (error_count == errors_before) error_at_entity(491, pos, cls->header.symbol);
    return;
  }
  if (repeated_explicit_instantiation(inst->explicitly_instantiated, kind, pos, cls->header.symbol)) return;
  if (kind == 7) {
    inst->instantiated_elsewhere = true;
    return;
  }
  inst->explicitly_instantiated = true;
  inst->instantiated_elsewhere = false;
  mark_members_explicitly_instantiated(cls);
}

int unspecialized_enclosing_instances(const il_type* cls) {
  int count = 0;
  for (const il_type* c = cls ? skip_typerefs(const_cast<il_type*>(cls)) : nullptr; c && is_class_type(c);) {
    if (const class_instance* inst = class_instance_of(c); inst && !inst->specialized) ++count;
    const il_scope* s = c->header.parent_scope;
    c = s && s->kind == sck_class_struct_union ? static_cast<const il_type*>(s->associated_entity) : nullptr;
  }
  return count;
}

class_instance* enclosing_class_instance(const il_type* cls) {
  for (const il_type* c = skip_typerefs(const_cast<il_type*>(cls)); c && is_class_type(c);) {
    if (class_instance* inst = class_instance_of(c)) return inst;
    const il_scope* s = c->header.parent_scope;
    c = s && s->kind == sck_class_struct_union ? static_cast<const il_type*>(s->associated_entity) : nullptr;
  }
  return nullptr;
}

namespace {

// Kind 6 makes every member function and static data member of the
// member class here (one explicitly specialized keeps its own
// definition); kind 7 leaves those not explicitly instantiated before to
// another unit.
void mark_member_class_members(il_type* cls, std::uint8_t kind) {
  check_nesting_depth("class");
  const il_scope* scope = cls->class_part.class_supplement ? cls->class_part.class_supplement->member_scope : nullptr;
  if (!scope) return;
  // Routines and variables keep the three states in bits of their own.
  auto mark = [kind](std::uint8_t& f, std::uint8_t own_definition, std::uint8_t here, std::uint8_t elsewhere) {
    if (f & own_definition) return;
    if (kind == 6)
      f = static_cast<std::uint8_t>((f & ~elsewhere) | here);
    else if (!(f & here))
      f |= elsewhere;
  };
  for (il_routine* r = scope->routines; r; r = r->next)
    mark(r->routine_flags[6], rf6_member_specialized, rf6_explicitly_instantiated, rf6_instantiated_elsewhere);
  for (il_variable* v = scope->variables; v; v = v->next)
    mark(v->variable_flags[2], vf2_specialized, vf2_explicitly_instantiated, vf2_instantiated_elsewhere);
  for (il_type* t = scope->types; t; t = t->next) {
    if (is_class_type(t) && !class_instance_of(t)) make_nested_instance_class(t);
    if (is_class_type(t) && t->class_part.class_supplement && !class_instance_of(t))
      mark_member_class_members(t, kind);
  }
}

}  // namespace

void explicitly_instantiate_member_class(il_type* cls, std::uint8_t kind, const source_position* pos) {
  if (class_instance_of(cls)) {
    explicitly_instantiate_class(cls, kind, pos);
    return;
  }
  class_instance* inst = enclosing_class_instance(cls);
  if (!inst || inst->dependent) {
    subsystem_not_available("explicit instantiations of classes that are no template instance");
    return;
  }
  // A member of an explicit specialization is no template's.
  if (inst->specialized) return;
  make_nested_instance_class(cls);
  if (is_incomplete_type(cls)) {
    error_at_entity(491, pos, cls->header.symbol);
    return;
  }
  if (kind == 6) inst->members_explicitly_instantiated = true;
  mark_member_class_members(cls, kind);
}

bool make_instance_member_definition(il_routine* r) {
  keep_complete_instance_bodies(r);
  for (int i = 0; i < kept_member_body_count(); ++i) {
    if (kept_member_body_routine(i) != r) continue;
    class_instance* inst = enclosing_class_instance(kept_member_body_class(i));
    if (!inst || (!inst->specialized && !inst->pattern) || (r->routine_flags[6] & rf6_member_specialized))
      return false;
    make_kept_body(inst, i);
    return true;
  }
  // A definition outside the class: the one of the routine, or of the
  // member's name.
  for (std::size_t n = 0; n < pending_members.size(); ++n) {
    pending_member p = pending_members[n];
    if (!p.inst || made_elsewhere(p)) continue;
    // A constructor or operator: which routine it defines is known once
    // its declaration is read.
    const bool unknown = !p.routine && !p.def->member_name && !p.def->member_template;
    if (p.routine ? p.routine != r
        : unknown ? false
                  : !p.def->member_name || !r->header.name || std::strcmp(p.def->member_name, r->header.name) != 0)
      continue;
    const il_scope* scope = defined_member_scope(p.inst, p.def);
    bool member = false;
    for (const il_routine* m = scope ? scope->routines : nullptr; m && !member; m = m->next) member = m == r;
    if (!member) continue;
    pending_members[n].inst = nullptr;
    if (unknown) {
      // Read to learn its routine: queued again with it (met later in
      // this walk), or made when it defines no routine.
      p.probe = true;
      make_member(p);
      continue;
    }
    p.forced = true;
    make_member(p);
    return true;
  }
  return false;
}

bool make_instance_member_template_definition(const function_template_record* t) {
  const il_type* cls = t->member_class ? skip_typerefs(t->member_class) : nullptr;
  const il_class_type_supplement* cs = cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
  if (!cs || !cs->member_scope || !t->symbol || !t->symbol->identifier) return false;
  const char* name = t->symbol->identifier->name;
  // Making one may queue others: indexes, not iterators.
  for (std::size_t n = 0; n < pending_members.size() && !t->definition; ++n) {
    pending_member p = pending_members[n];
    if (!p.inst || !p.def->member_template || made_elsewhere(p)) continue;
    if (p.def->member_name && std::strcmp(p.def->member_name, name) != 0) continue;
    if (defined_member_scope(p.inst, p.def) != cs->member_scope) continue;
    pending_members[n].inst = nullptr;
    make_member(p);
  }
  return t->definition != nullptr;
}

// Whether a member definition outside the template ("template<class T>
// template<class U> const int X<T>::v<U*> = 2;") declares a partial
// specialization of the member template of the name: the name after the
// last "::" of its declarator, an argument list after it.
bool names_partial_specialization(const member_definition* m, const char* name) {
  const cached_token* last = nullptr;
  int angles = 0, parens = 0;
  for (const cached_token* t = m->header && m->header->tokens ? m->header->tokens->first : nullptr;
       t && t->kind != tok_end_of_source; t = t->next) {
    if (t->kind == tok_lparen || t->kind == tok_lbracket) ++parens;
    if (t->kind == tok_rparen || t->kind == tok_rbracket) --parens;
    if (parens == 0 && t->kind == tok_less) ++angles;
    if (parens == 0 && t->kind == tok_greater) --angles;
    if (parens == 0 && t->kind == tok_shift_right) angles -= 2;
    if (parens == 0 && angles == 0 && (t->kind == tok_equal || t->kind == tok_semicolon || t->kind == tok_lbrace)) break;
    if (parens == 0 && angles == 0 && t->kind == tok_colon_colon) last = t->next;
  }
  return last && last->payload_kind == cp_locator && last->payload.locator.identifier && last->next &&
         last->next->kind == tok_less && std::strcmp(last->payload.locator.identifier->name, name) == 0;
}

void make_instance_member_variable_template_declarations(const il_type* member_class, const char* name) {
  const il_type* cls = member_class ? skip_typerefs(member_class) : nullptr;
  const il_class_type_supplement* cs = cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
  if (!cs || !cs->member_scope || !name) return;
  for (std::size_t n = 0; n < pending_members.size(); ++n) {
    pending_member p = pending_members[n];
    if (!p.inst || !p.def->member_template || made_elsewhere(p)) continue;
    if (p.def->member_name ? std::strcmp(p.def->member_name, name) != 0 : !names_partial_specialization(p.def, name))
      continue;
    if (defined_member_scope(p.inst, p.def) != cs->member_scope) continue;
    pending_members[n].inst = nullptr;
    // Read at the template's home, as a member class made for a use is.
    instantiation_chain.push_back(p.inst);
    pending_template_state outside = suspend_pending_template_state();
    push_instantiation_context(false);
    make_member(p);
    pop_to_saved_scope_depth();
    resume_pending_template_state(outside);
    instantiation_chain.pop_back();
  }
}

namespace {

// A static data member the unit explicitly instantiates is defined here
// though its class instance is declared "extern template".
bool explicitly_instantiated_member_variable(const pending_member& p) {
  if (p.routine || !p.def->member_name || p.def->member_template) return false;
  const il_scope* scope = defined_member_scope(p.inst, p.def);
  for (const il_variable* v = scope ? scope->variables : nullptr; v; v = v->next)
    if (v->header.name && std::strcmp(v->header.name, p.def->member_name) == 0)
      return (v->variable_flags[2] & vf2_explicitly_instantiated) != 0;
  return false;
}

}  // namespace

bool instantiate_pending_class_members() {
  bool any = false;
  // A member made may use others: walk until a pass makes none. New
  // requests append to the list while it is walked.
  for (bool progress = true; progress;) {
    progress = false;
    for (int i = 0; i < kept_member_body_count(); ++i) {
      il_routine* r = kept_member_body_routine(i);
      class_instance* inst = r ? enclosing_class_instance(kept_member_body_class(i)) : nullptr;
      // An explicit specialization's members are no templates: all are made.
      // So are an explicit instantiation's.
      if (!inst || (!inst->specialized && (!inst->pattern || (!inst->explicitly_instantiated && !routine_needed(r)))))
        continue;
      if (r->routine_flags[6] & rf6_member_specialized) continue;
      make_kept_body(inst, i);
      progress = any = true;
    }
    for (std::size_t n = 0; n < pending_members.size(); ++n) {
      pending_member p = pending_members[n];
      if (p.inst && member_of_specialized_class(p.inst, p.def)) {
        pending_members[n].inst = nullptr;
        continue;
      }
      if (!p.inst || (made_elsewhere(p) && !explicitly_instantiated_member_variable(p)) ||
          (!p.inst->explicitly_instantiated && !member_needed(p)))
        continue;
      pending_members[n].inst = nullptr;
      // A reading that leaves the body for later makes nothing.
      if (make_member(p)) progress = any = true;
    }
  }
  return any;
}

void want_definitions_of_undefined_members() {
  for (const class_template_record* r : all_records) {
    if (r->alias_type) continue;
    bool wanted = false;
    for (const class_instance* inst = r->instances; inst && !wanted; inst = inst->next) {
      if (inst->dependent || inst->specialized || !inst->instantiated || inst->instantiated_elsewhere) continue;
      const il_class_type_supplement* cs = inst->cls ? inst->cls->class_part.class_supplement : nullptr;
      for (const il_routine* m = cs && cs->member_scope ? cs->member_scope->routines : nullptr; m && !wanted;
           m = m->next) {
        if ((m->routine_flags[2] & rf2_defined) || (m->routine_flags[0] & rf0_pure_virtual) ||
            (m->routine_flags[12] & (rf12_deleted | rf12_defaulted | rf12_implicitly_declared)))
          continue;
        wanted = instance_routine_needed(inst, m);
      }
    }
    if (wanted) want_template_definition(r->symbol);
  }
}

namespace {

// For a member of a member class template's instance defined outside the
// enclosing template: the enclosing instance, whose arguments that
// template's parameters stand for.
const class_instance* outer_instance(const pending_member& p) {
  return p.def->outer_header && p.inst->tmpl->member_class ? enclosing_class_instance(p.inst->tmpl->member_class)
                                                           : nullptr;
}

bool make_member(pending_member p) {
  {
    const template_header* h = p.def->header;
    // A member of a member class template's instance defined outside the
    // enclosing template: that template's parameters stand for the
    // enclosing instance's arguments.
    const class_instance* enclosing = outer_instance(p);
    const class_template_record* r = enclosing ? enclosing->tmpl : p.inst->tmpl;
    il_namespace* home = r->home_namespace;
    // A member class template of a class in a namespace ("N::C::M<T>::f"
    // written in N): the namespace that holds the class.
    if (!home && r->member_class && !class_instance_of(r->member_class))
      home = enclosing_namespace_of_class(r->member_class);
    if (home) push_namespace_reactivation_scopes(home);
    if (enclosing) bind_params(p.def->outer_header, enclosing->pattern_args, enclosing->tmpl->symbol, nullptr);
    // A partial specialization's member: over that specialization's
    // arguments.
    il_template_arg* args = over_partial_args(p.def) ? p.inst->pattern_args : p.inst->args;
    // The template's name in the definition ("const bs& o" after
    // "bs<C>::") is the instance's injected class name.
    bind_params(h, args, p.inst->tmpl->symbol, p.inst->cls);
    set_instantiation_context(p.inst->cls->header.symbol, &p.inst->requested_at);
    source_position saved_horizon = lookup_horizon();
    set_lookup_horizon(h->end_position);
    pending_member* saved_member = member_being_made;
    member_being_made = &p;
    replay_instance_tokens(h, args);
    member_being_made = saved_member;
    const bool deferred = p.deferred;
    if (deferred) {
      // Read again when its routine is used.
      p.deferred = false;
      p.probe = false;
      pending_members.push_back(p);
    }
    set_lookup_horizon(saved_horizon);
    set_instantiation_context(nullptr, nullptr);
    pop_to_saved_scope_depth();
    if (enclosing) pop_to_saved_scope_depth();
    if (home) pop_namespace_reactivation_scopes();
    return !deferred;
  }
}

}  // namespace

bool open_class_instance_scopes(il_type* cls) {
  class_instance* inst = class_instance_of(cls);
  if (!inst) return false;
  class_template_record* r = inst->tmpl;
  if (r->home_namespace) push_namespace_reactivation_scopes(r->home_namespace);
  if (inst->specialized || !inst->pattern) {
    open_specialization_scope(r->symbol, inst->cls);
    return true;
  }
  // A member class template's instance: the parameters of the instances
  // it is nested in too (a class nested in it names them), outermost first.
  std::vector<const class_instance*> around = enclosing_made_instances(inst);
  for (auto e = around.rbegin(); e != around.rend(); ++e)
    bind_params((*e)->pattern, (*e)->pattern_args, (*e)->tmpl->symbol, nullptr);
  // One defined outside its class template: that template's parameters as
  // the definition names them.
  bind_outside_pattern_outer_params(inst);
  bind_params(inst->pattern, inst->pattern_args, r->symbol, inst->cls);  // the template's name: this instance
  return true;
}

void close_class_instance_scopes(il_type* cls) {
  class_instance* inst = class_instance_of(cls);
  if (!inst) return;
  pop_to_saved_scope_depth();
  if (!inst->specialized && inst->pattern) {
    if (outside_pattern_outer_header(inst)) pop_to_saved_scope_depth();
    for (std::size_t n = enclosing_made_instances(inst).size(); n > 0; --n) pop_to_saved_scope_depth();
  }
  if (inst->tmpl->home_namespace) pop_namespace_reactivation_scopes();
}

bool defer_unused_instance_member(il_routine* r) {
  pending_member* p = member_being_made;
  if (!p || p->forced || p->def->member_template || !r || (!p->probe && instance_routine_needed(p->inst, r)))
    return false;
  p->routine = r;
  p->deferred = true;
  return true;
}

bool instance_member_specialized(const il_routine* r) {
  const pending_member* p = member_being_made;
  return p && !p->def->member_template && r && (r->routine_flags[6] & rf6_member_specialized);
}

const template_header* member_definition_header(il_template_arg** args) {
  if (!member_being_made) return nullptr;
  // A partial specialization's member is read over that specialization's
  // arguments ("Spec<T*>::f" of Spec<double*>: T is double).
  const pending_member* p = member_being_made;
  *args = over_partial_args(p->def) ? p->inst->pattern_args : p->inst->args;
  return p->def->header;
}

const template_header* member_definition_outer_header(il_template_arg** args) {
  const pending_member* p = member_being_made;
  const class_instance* enclosing = p ? outer_instance(*p) : nullptr;
  *args = enclosing ? enclosing->pattern_args : nullptr;
  return enclosing ? p->def->outer_header : nullptr;
}

namespace {
bool specialization_head;
}  // namespace

void naming_specialization_head(bool on) { specialization_head = on; }
bool specialization_head_named() { return specialization_head; }

void init_class_templates_for_tu() {
  outside_member_templates.clear();
  outside_member_partials.clear();
  outside_nested_members.clear();
  specialization_head = false;
  specialized_member_template = nullptr;
  specialized_member_name = nullptr;
  specialized_member_args = nullptr;
  specialized_member_outer.clear();
  instance_awaiting_specialization = nullptr;
  specialized_member_classes.clear();
  member_being_made = nullptr;
  opened_member_classes.clear();
  reset_kept_member_bodies();
  all_records.clear();
  class_being_defined = nullptr;
  instantiation_chain.clear();
  pending_members.clear();
}

namespace {

void parse_alias_template(template_header* h) {
  source_position position = current_token.position;
  check_default_order(h);
  next_token();  // "using"
  int depth = scope_stack_depth;
  while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
  if (current_token.kind != tok_identifier || !current_token.locator.identifier) {
    error_here_and_skip(40);
    pop_to_saved_scope_depth();
    return;
  }
  identifier_entry* name = current_token.locator.identifier;
  source_position name_position = current_token.position;
  next_token();
  if (current_token.kind != tok_equal) {
    error_here_and_skip(704);
    if (current_token.kind == tok_semicolon) next_token();
    pop_to_saved_scope_depth();
    return;
  }
  next_token();
  bool defined = false;
  // Values and decltype over the alias's parameters are read for each use.
  template_header* outside = swap_pending_template_header(h);
  il_type* type = scan_type_name(&defined);
  swap_pending_template_header(outside);
  if (current_token.kind == tok_semicolon) {
    next_token();
  } else {
    error_here_and_skip(65);
    if (current_token.kind == tok_semicolon) next_token();
  }
  (void)position;
  if (!type || is_error_type(type)) {
    pop_to_saved_scope_depth();
    return;
  }
  fe_symbol* s = declare_symbol(name, name_position, sk_class_template, depth, false);
  if (s->kind != sk_class_template || class_template_of(s)) {
    pop_to_saved_scope_depth();
    return;
  }
  class_template_record* r = new_record(s, h, tok_struct, depth);
  r->alias_type = type;
  if (scope_stack[depth].kind == sck_class_struct_union) {
    r->member_class = static_cast<il_type*>(scope_stack[depth].assoc_entity);
    set_member_parent_class(s, nullptr, r->member_class);
  }
  pop_to_saved_scope_depth();
}

}  // namespace

namespace {

// The alias's type for arguments matched with its parameters; null when
// they make no valid type.
il_type* alias_type_of(class_template_record* r, il_template_arg* normalized) {
  const template_header* h = r->header;
  std::vector<il_type*> types(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<il_constant*> values(static_cast<std::size_t>(h->count) + 1, nullptr);
  std::vector<template_pack_binding> packs(static_cast<std::size_t>(h->count) + 1);
  std::vector<il_template*> templates(static_cast<std::size_t>(h->count) + 1, nullptr);
  template_bindings b{h, types.data(), values.data(), packs.data(), templates.data()};
  int i = 0;
  for (il_template_arg* a = normalized; a && i < h->count; a = a->next, ++i) {
    if (h->params[i].pack) {
      // The pack's marker, then its elements.
      template_pack_binding& pack = packs[static_cast<std::size_t>(i)];
      pack.bound = true;
      for (; a->next && (a->next->flags & taf_in_pack); a = a->next) pack.elements.push_back(a->next->value);
      continue;
    }
    if (a->arg_kind == tak_type) types[static_cast<std::size_t>(i)] = static_cast<il_type*>(a->value);
    else if (a->arg_kind == tak_template) templates[static_cast<std::size_t>(i)] = static_cast<il_template*>(a->value);
    else values[static_cast<std::size_t>(i)] = static_cast<il_constant*>(a->value);
  }
  return substitute_alias_type(r->alias_type, &b);
}

// Whether an argument over parameters goes to a parameter the alias's
// type does not name ("void_t<typename T::type>"): the use is kept, so
// that the argument is still substituted (and may fail) for each use.
bool drops_dependent_arg(const class_template_record* r, const il_template_arg* normalized) {
  const template_header* h = r->header;
  int i = 0;
  for (const il_template_arg* a = normalized; a && i < h->count; a = a->next, ++i) {
    bool named = type_uses_template_param(r->alias_type, i);
    if (h->params[i].pack) {
      for (; a->next && (a->next->flags & taf_in_pack); a = a->next)
        if (!named && is_dependent_arg(a->next)) return true;
      continue;
    }
    if (!named && is_dependent_arg(a)) return true;
    // A default's placeholder (over dependent arguments): the use is kept
    // so that each substitution reads the default.
    if (a->arg_kind == tak_nontype && h->params[i].default_tokens && a->value == h->params[i].default_value)
      return true;
  }
  return false;
}

}  // namespace

namespace {

// The use's type under a layer naming the alias template, in its class for
// a member alias template.
il_type* alias_use(const class_template_record* r, il_type* type) {
  if (!r->symbol || !r->symbol->identifier) return type;
  il_scope* scope = r->home_namespace ? r->home_namespace->namespace_scope : nullptr;
  if (r->member_class) {
    const il_type* c = skip_typerefs(r->member_class);
    const il_class_type_supplement* cs = c && is_class_type(c) ? c->class_part.class_supplement : nullptr;
    if (!cs || !cs->member_scope) return type;
    scope = cs->member_scope;
  }
  return alias_use_layer(type, r->symbol->identifier->name, r->symbol->position, scope);
}

}  // namespace

il_type* alias_type_for_substitution(class_template_record* r, il_template_arg* args) {
  ++diag_trial_depth;
  const int errors_before = diag_trial_errors;
  il_template_arg* normalized = normalize_args(r, args, &current_token.position);
  --diag_trial_depth;
  diag_trial_errors = errors_before;  // a null result says it
  if (!normalized) return nullptr;
  il_type* type = alias_type_of(r, normalized);
  if (type && drops_dependent_arg(r, normalized)) {
    class_instance* kept = class_instance_for_args(r, args, &current_token.position, true);
    if (kept) {
      kept->alias_expansion = type;
      return kept->cls;
    }
  }
  return alias_use(r, type);
}

il_type* alias_template_type(class_template_record* r, il_template_arg* args, const source_position* pos) {
  il_template_arg* normalized = normalize_args(r, args, pos ? pos : &current_token.position);
  if (!normalized) return nullptr;
  il_type* type = alias_type_of(r, normalized);
  if (!type) {
    // The arguments make no valid type (a reference to void, an array of
    // references, ...).
    const source_position* at = pos ? pos : &current_token.position;
    il_type* scope = nullptr;
    if (int message = substitution_failure_message())
      error_at(message, at);
    else if (identifier_entry* member = substitution_missing_member(&scope))
      error_at_str_entity(136, at, member->name, skip_typerefs(scope)->header.symbol);
    else
      subsystem_not_available("alias templates whose type computes from their arguments");
    return nullptr;
  }
  if (drops_dependent_arg(r, normalized)) {
    if (class_instance* kept = class_instance_for_args(r, args, pos, true)) {
      kept->alias_expansion = type;
      return kept->cls;
    }
  }
  return alias_use(r, type);
}

const partial_specialization* partial_named_by_args(class_template_record* r, const template_header* h,
                                                   il_template_arg* args, bool* own) {
  *own = false;
  if (!r || !h) return nullptr;
  return outside_member_pattern(r, h, args, own);
}

bool member_signature_may_match(const template_header* d, const char* name, const cached_token* first,
                                const cached_token* class_token, const cached_token* name_token,
                                const identifier_entry* class_name) {
  return declared_signature_may_match(d, name, first, class_token, name_token, class_name);
}

bool body_member_signature_may_match(const cached_token* open, const char* name, const cached_token* first,
                                     const cached_token* class_token, const cached_token* name_token,
                                     const identifier_entry* class_name) {
  return body_signature_may_match(open, name, first, class_token, name_token, class_name);
}

// --- Precompiled header files: the instances a header prefix made ----------------------------------

class_instance* add_restored_class_instance(class_template_record* r, il_type* cls, il_template_arg* args,
                                            const source_position& requested_at, template_header* pattern,
                                            il_template_arg* pattern_args, restored_instance_marks marks,
                                            il_type* alias_expansion) {
  class_instance* inst = append_class_instance(r, cls, args);
  inst->requested_at = requested_at;
  inst->pattern = pattern;
  inst->pattern_args = pattern_args;
  inst->dependent = marks.dependent;
  inst->specialized = marks.specialized;
  inst->instantiated = marks.instantiated;
  inst->alias_expansion = alias_expansion;
  return inst;
}

std::vector<waiting_class_member> waiting_class_members() {
  std::vector<waiting_class_member> out;
  // One made already (for a constant evaluation) is left in the list
  // without its instance.
  for (const pending_member& p : pending_members)
    if (p.inst) out.push_back({p.inst, p.def, p.routine, p.forced, p.probe, p.deferred});
  return out;
}

void add_restored_waiting_class_member(const waiting_class_member& m) {
  pending_member p{m.inst, m.def};
  p.routine = m.routine;
  p.forced = m.forced;
  p.probe = m.probe;
  p.deferred = m.deferred;
  pending_members.push_back(p);
}

bool class_instances_at_rest() {
  return !member_being_made && instantiation_chain.empty() && !class_being_defined && !instance_awaiting_specialization &&
         !specialized_member_name && refused_instances.instances.empty() &&
         set_aside_partials.empty() && outside_member_templates.empty() && outside_member_partials.empty() &&
         outside_nested_members.empty();
}
