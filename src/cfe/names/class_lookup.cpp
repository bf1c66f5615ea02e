/*
 * Resolves a name inside one given class or enum. lookup_in_scope_of drives the search: a
 * constructor reading if asked for, a result already held in the locator, the class's own table, a
 * placeholder for a dependent class, then special members and base classes. The entry found stays
 * in L->symbol while its target is returned, so callers that care about projections read the
 * locator. A set L->symbol ends a search at once, so a locator reused for another scope must be
 * cleared first, as lookup_dependent_member does between bases.
 */
#include "cfe/names/class_lookup.h"

#include <cstring>

#include "cfe/class/base_lookup.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/placeholders.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/template/template_services.h"
#include "cfe/types/types.h"

namespace {

bool cpp() { return lookup_in_cplusplus(); }
bool gnu_cpp() { return fe_settings.gnu_cpp_mode != 0; }
bool microsoft_bugs() { return fe_switch(opt_microsoft_bugs) != 0; }

bool is_class_tag(const fe_symbol* t) {
  return t->kind == sk_class_or_struct || t->kind == sk_union;
}

// Whether a member of the class's table belongs to the class itself.
bool member_of(const fe_symbol* m, const il_type* cls) {
  // The parent is compared with typedefs skipped but cls is taken as it stands, so the caller must
  // pass a type already stripped.
  if (!symbol_is_member(m)) return false;
  return skip_typerefs(static_cast<const il_type*>(m->parent)) == cls;
}

// Rules 0, 11 and 1 of acceptance, with the Microsoft typedef allowance.
bool passes_kind_tests(const fe_symbol* m, uint32_t w) {
  uint32_t kind_bits = w & (lkf_qualifier | lkf_class_only | lkf_tag);
  if (!kind_bits) return true;
  if ((w & lkf_tag) && microsoft_bugs() && symbol_target(const_cast<fe_symbol*>(m))->kind == sk_type &&
      symbol_is_usable_as(m, kind_bits & ~lkf_tag))
    return true;
  return symbol_is_usable_as(m, kind_bits);
}

// Decides how far lookup_in_scope_of goes after the class's own table: none goes on to special
// members and bases, partly does so only when no placeholder was made, full ends with the
// placeholder.
enum class scope_dependence { none, partly, full };

// The placeholder flag is tested before the dependent bit, so such a class is full even without
// the bit. A dependent class with neither the pattern flag nor the template-instance flag is
// partly.
scope_dependence dependence_of(const il_type* cls) {
  if (!cls || !is_class_type(cls)) return scope_dependence::none;
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  if (cs && (cs->lookup_flags & csf_placeholder_class)) return scope_dependence::full;
  if (!(cls->class_part.class_flags[ccf_dependent] & 0x80)) return scope_dependence::none;
  if (cs && (cs->lookup_flags & csf_dependent_pattern)) return scope_dependence::full;
  bool instance = cls->class_part.class_flags[ccf_class] & ccf_class_template_instance;
  return instance ? scope_dependence::full : scope_dependence::partly;
}

// Returns the entry found in the table, not its target. Without the tag bit a function or variable
// wins at once, while typedefs and tags are only remembered: with both a struct stat and a
// function stat in the class, the function is returned whatever their order. With the tag bit a
// real tag wins at once and a typedef is the fallback.
fe_symbol* own_member_lookup(name_locator* L, il_type* cls, uint32_t w, scope_dependence dep,
                             bool skip_search) {
  if (skip_search) return nullptr;
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  if (!cs) return nullptr;
  fe_symbol* tag_seen = nullptr;
  fe_symbol* typedef_seen = nullptr;
  auto consider = [&](fe_symbol* m) -> fe_symbol* {
    fe_symbol* u = symbol_target(m);
    if (!member_of(m, cls) || !u) return nullptr;
    if (is_injected_class_name(m) && (!(w & lkf_constructor_name) ||
                                      !lookup_modes.constructor_name_lookup_enabled)) {
      bool accepted = false;
      // Apart from lkf_keep_injected_name, for a class that is not partly dependent and no
      // constructor-name bit: version 30300 accepts the name outright, 40400 needs the
      // prefer-type, special-qualifier or template-arguments bit, and 40500 heeds only the first
      // two.
      if (gnu_cpp()) {
        long v = fe_settings.gnu_version;
        accepted = (w & lkf_keep_injected_name) ||
                   (dep != scope_dependence::partly && !(w & lkf_constructor_name) &&
                    (v < 30400 || (w & (lkf_prefer_type | lkf_special_qualifier)) ||
                     (v < 40500 && (w & lkf_template_args_follow))));
      }
      // Otherwise an injected name that denotes this very class is skipped unless one of these
      // bits is set, which leaves the name to later stages such as the constructor test in
      // special_member_lookup.
      if (!accepted && !(w & (lkf_keep_injected_name_2 | lkf_qualifier | lkf_class_only | lkf_tag)) &&
          skip_typerefs(type_of_type_symbol(m)) == cls)
        return nullptr;
    }
    if (!passes_kind_tests(m, w)) return nullptr;
    if (symbol_is_hidden(u) && m->kind != sk_projection) return nullptr;
    // A placeholder left by an earlier lookup is reused only if it fits what is asked now;
    // otherwise the search goes on and the caller may make another.
    if (dep != scope_dependence::none && (m->flags4 & sf4_placeholder) &&
        !placeholder_kind_matches(w, m, L))
      return nullptr;
    if ((w & lkf_own_members_only) && m->kind == sk_projection && !(m->flags2 & sf2_member_projection))
      return nullptr;
    if (w & lkf_tag) {
      if (m->kind == sk_type) {
        if (!typedef_seen) typedef_seen = m;
        return nullptr;
      }
      return m;
    }
    if (is_tag_symbol(u) || is_injected_class_name(u)) {
      if (!tag_seen) tag_seen = m;
      return nullptr;
    }
    if (m->kind == sk_type) {
      if (!typedef_seen) typedef_seen = m;
      return nullptr;
    }
    return m;
  };
  if ((L->qual_flags & lqf_operator) && L->special_type == 15) {
    if (cs->assignment_operator)
      if (fe_symbol* r = consider(cs->assignment_operator)) return r;
  } else {
    for (fe_symbol* m = find_symbol_in_scope_table(&cs->members, L->identifier); m;
         m = m->next_same_name)
      if (fe_symbol* r = consider(m)) return r;
  }
  if (typedef_seen) {
    // Here the typedef is replaced by the symbol of the type behind it: with typedef struct A B in
    // the class, a tag lookup of B gives A.
    if (microsoft_bugs() && (w & lkf_tag) && (w & lkf_own_members_only)) {
      il_type* t = skip_typerefs(type_of_type_symbol(typedef_seen));
      if (t && t->header.symbol) return t->header.symbol;
    }
    return typedef_seen;
  }
  return tag_seen;
}

fe_symbol* special_member_lookup(name_locator* L, il_type* cls, uint32_t w, scope_dependence dep,
                                 bool* stop) {
  *stop = false;
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  fe_symbol* cls_symbol = cls->header.symbol;
  if (cs && cls_symbol && L->identifier == cls_symbol->identifier) {
    fe_symbol* ctor = (w & lkf_alt_special_member) ? cs->second_special : cs->constructor;
    if (ctor) {
      // The locator's name is rewritten to the constructor's own identifier, so later uses of L no
      // longer see the class name.
      L->identifier = ctor->identifier;
      return ctor;
    }
  } else if (cs && cs->destructor && cs->destructor->identifier == L->identifier) {
    return cs->destructor;
  } else if (cs && cs->finalizer && cs->finalizer->identifier == L->identifier &&
             fe_settings.cppcli_enabled) {
    return cs->finalizer;
  }
  if (w & lkf_own_members_only) {
    *stop = true;
    return nullptr;
  }
  if ((L->qual_flags & lqf_conversion) && !(w & lkf_constructor_name)) {
    if (fe_symbol* r = lookup_member_template_by_type(cls, L)) return r;
  }
  // A destructor name is not looked for in the bases, since a base's destructor must not stand in
  // for this class's own.
  if (L->qual_flags & lqf_destructor) {
    *stop = true;
    return nullptr;
  }
  bool open = false;
  fe_symbol* position = nullptr;
  class_scope_position(L, cls, &open, &position);
  fe_symbol* found = nullptr;
  bool any = lookup_in_base_classes(w, cls, L, true, !class_lookup_property(cls), false, false,
                                    (w & (lkf_distinct_typedefs | lkf_base_lookup_flag)) != 0, open,
                                    position, &found);
  if (!any) found = nullptr;
  // The name may come from a base that is not known yet. A real symbol found in a known base is
  // kept, while a base's own placeholder is dropped for one made for this class.
  if (dep == scope_dependence::partly && !(w & lkf_no_placeholders) &&
      (!(w & lkf_canonical_param) ||
       ((w & lkf_declaration) && (gnu_cpp() || fe_settings.microsoft_mode)))) {
    symbol_class_supplement* cs2 = class_symbol_supplement(cls);
    bool gnu_or_ms = gnu_cpp() || fe_settings.microsoft_mode;
    if ((cs2 && (cs2->lookup_flags & csf_has_dependent_bases)) || gnu_or_ms) {
      if (found && (symbol_target(found)->flags4 & sf4_placeholder)) found = nullptr;
      if (!found) found = make_placeholder_member_for(w | lkf_retry, L, cls);
    }
  }
  return found;
}

}  // namespace

symbol_class_supplement* class_symbol_supplement(const il_type* cls) {
  cls = skip_typerefs(cls);
  if (!cls || !is_class_type(cls) || !cls->header.symbol) return nullptr;
  fe_symbol* s = cls->header.symbol;
  if (!is_class_tag(s)) return nullptr;
  return static_cast<symbol_class_supplement*>(s->supplement);
}

bool is_template_dependent_class(const il_type* cls) {
  return dependence_of(skip_typerefs(cls)) != scope_dependence::none;
}

// The comparison is on text, not on types: with typedef S T, T::T has qualifier text T and name T,
// so it yields the constructor of S.
fe_symbol* constructor_name_lookup(il_type* type, name_locator* L) {
  if (!lookup_modes.constructor_name_lookup_enabled || !L->qualifier_record || !L->identifier)
    return nullptr;
  const char* written = qualifier_record_text(L->qualifier_record);
  if (!written || std::strcmp(written, L->identifier->name) != 0) return nullptr;
  il_type* cls = skip_typerefs(type);
  if (cls && is_class_type(cls)) {
    symbol_class_supplement* cs = class_symbol_supplement(cls);
    if (cs && cs->constructor) return cs->constructor;
  }
  L->state_flags |= nls_constructor_name;
  return cls ? cls->header.symbol : nullptr;
}

fe_symbol* lookup_in_scope_of(name_locator* L, il_type* A, uint32_t w) {
  fe_symbol* result = nullptr;
  if (L->name_flags & lnf_accessor) {
    // C++/CLI accessor names: only reached when C++/CLI is enabled.
    L->symbol = nullptr;
    return nullptr;
  }
  bool have_result = false;
  if ((w & lkf_constructor_name) && !(w & (lkf_qualifier | lkf_tag))) {
    result = constructor_name_lookup(A, L);
    have_result = result != nullptr;
  }
  if (!have_result) {
    il_type* t = A;
    if (w & lkf_canonical_param) t = canonical_template_param_type(t);
    il_type* cls = skip_typerefs(t);
    scope_dependence dep = scope_dependence::none;
    // A template parameter has no member table of its own; the class from dependent_class_for_type
    // takes its place and counts as full, so the special-member and base search is not run for it.
    if (cls && (cls->kind == tk_template_param || cls->kind == tk_typeref)) {
      cls = dependent_class_for_type(cls);
      dep = scope_dependence::full;
    } else {
      dep = dependence_of(cls);
    }
    // When the target type of a conversion is dependent, its name cannot be matched against the
    // table yet, so the own search is skipped.
    bool skip_search = (L->qual_flags & lqf_conversion) && (w & lkf_special_qualifier) &&
                       is_dependent_type_for_lookup(locator_special_type(L));
    if ((L->state_flags & nls_in_error) || (L->qual_flags & lqf_literal_operator)) {
      result = nullptr;
    } else if (L->symbol) {
      result = L->symbol;
    } else if (cls && is_class_type(cls)) {
      // A class template instance only named so far is made for the lookup.
      if (dep == scope_dependence::none && (cls->type_flags & tf_incomplete)) is_incomplete_type(cls);
      result = own_member_lookup(L, cls, w, dep, skip_search);
      if (!result && dep != scope_dependence::none && !(w & lkf_no_placeholders))
        result = make_and_enter_placeholder_member(cls, w, L);
      if (!result && cpp() && dep == scope_dependence::none) {
        bool stop = false;
        result = special_member_lookup(L, cls, w, dep, &stop);
      } else if (!result && cpp() && dep == scope_dependence::partly) {
        bool stop = false;
        result = special_member_lookup(L, cls, w, dep, &stop);
      }
    } else if (cls && is_enum_type(cls)) {
      result = find_name_in_class_list(L, cls);
    }
    if (result && !(w & lkf_no_enclosing_class_fix)) {
      fe_symbol* t2 = symbol_target(result);
      // A target with a forwarding link is swapped for what enclosing_class_of_tag gives, except
      // while the top scope is that class or one nested in it.
      if (t2 && t2->forwarding_link && !(t2->flags4 & sf4_keep)) {
        fe_symbol* r = enclosing_class_of_tag(t2);
        if (!is_current_class_chain(t2)) result = r;
      }
    }
  }
  L->symbol = result;
  return symbol_target(result);
}

int class_scope_position(const name_locator* L, const il_type* cls, bool* open,
                         fe_symbol** position) {
  *open = false;
  *position = nullptr;
  cls = skip_typerefs(cls);
  fe_symbol* chain = L->identifier ? L->identifier->binding : nullptr;
  fe_symbol* last = nullptr;
  // Walks outwards from the top scope in step with the binding chain, which must list inner
  // bindings first. Example: a block numbered 7 on top of class C numbered 5, with x bound in
  // both: the block takes its x from the chain, then C matches, so *position is the block's x and
  // the depth of C is returned. A null *position means no binding was passed on the way; -1 means
  // the class is not open.
  for (int d = scope_stack_depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if ((e.kind == sck_class_struct_union || e.kind == sck_class_reactivation) &&
        skip_typerefs(static_cast<const il_type*>(e.assoc_entity)) == cls) {
      *open = true;
      *position = last;
      return d;
    }
    if (e.kind == sck_class_reactivation) continue;
    while (chain && chain->scope_number == e.number) {
      last = chain;
      chain = chain->next_binding;
    }
  }
  return -1;
}

bool is_current_class_chain(const fe_symbol* s) {
  if (scope_stack_depth < 0 || !s) return false;
  const il_type* cls = skip_typerefs(entry_class_type(scope_stack[scope_stack_depth]));
  // The count bounds the walk in case the parent links form a cycle.
  for (int i = 0; cls && i < 100000; ++i) {
    if (cls->header.symbol == s) return true;
    const fe_symbol* cs = cls->header.symbol;
    if (!cs || !symbol_is_member(cs)) break;
    cls = skip_typerefs(static_cast<const il_type*>(cs->parent));
  }
  return false;
}

il_type* innermost_class_scope_type() {
  for (int d = scope_stack_depth; d >= 0; --d) {
    il_type* t = entry_class_type(scope_stack[d]);
    if (t) return t;
  }
  return nullptr;
}

// Asks each direct base through lookup_in_scope_of, which covers the indirect ones, and merges the
// answers: functions join one overload set, other entities must agree on one target or the result
// is ambiguous. The class's own members are not searched.
fe_symbol* lookup_dependent_member(name_locator* L, uint32_t w) {
  il_type* cls = skip_typerefs(innermost_class_scope_type());
  if (!cls || !is_class_type(cls)) return nullptr;
  if (cpp() && is_incomplete_type(cls)) instantiate_class_template(cls);
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  // A word with a bit of this mask set neither reads nor fills the cache. The four key bits are
  // stored with the name, so lookups that differ in them do not share an answer.
  constexpr uint32_t cacheable_mask = 0xffbff7e8u;
  bool cacheable = !(w & cacheable_mask);
  uint32_t key = w & (lkf_qualifier | lkf_tag | lkf_prefer_type | lkf_class_only);
  if (cacheable && cs) {
    // A stored null is a hit too, so a name known to be missing is not searched again.
    for (dependent_member_cache* c = cs->member_cache; c; c = c->next)
      if (c->identifier == L->identifier && c->option_bits == key) {
        L->symbol = c->symbol;
        return symbol_target(c->symbol);
      }
  }
  fe_symbol* result = nullptr;
  if (cs && (cs->lookup_flags & csf_placeholders_made)) {
    result = make_placeholder_member_for(w | lkf_placeholder_flag, L, cls);
  } else {
    bool ambiguous = false;
    il_class_type_supplement* supp = cls->class_part.class_supplement;
    for (il_base_class* b = supp ? supp->base_classes : nullptr; b; b = b->next) {
      if (!(b->base_flags & bcf_direct)) continue;
      // A direct base listed twice, also through a typedef, is searched once; a second pass would
      // add its functions to the overload set again.
      bool duplicate = false;
      for (il_base_class* o = supp->base_classes; o != b; o = o->next)
        if ((o->base_flags & bcf_direct) && skip_typerefs(o->base) == skip_typerefs(b->base))
          duplicate = true;
      if (duplicate) continue;
      // Without this the symbol found in the previous base would be returned for the next one as
      // well.
      clear_locator_cache(L);
      lookup_in_scope_of(L, b->base, w);
      fe_symbol* found = L->symbol;
      if (!found) continue;
      fe_symbol* ft = symbol_target(found);
      // The first find is kept as it is. If bases A and B each declare int x, the targets differ
      // and the result becomes ambiguous; if both lead to the same target, nothing changes.
      auto add_one = [&](fe_symbol* f, bool via_projection) {
        fe_symbol* t = symbol_target(f);
        if (!result) {
          result = f;
          return;
        }
        fe_symbol* rt = symbol_target(result);
        if (!is_function_like_symbol(t) || !is_function_like_symbol(rt)) {
          if (t != rt) ambiguous = true;
          return;
        }
        fe_symbol* p = make_kind22_symbol(L->position, t, scope_stack_depth);
        if (via_projection) p->flags4 |= sf4_dependent_base;
        result = add_to_overload_set(result, p, false, nullptr);
      };
      if (ft->kind == sk_overloaded_function) {
        for (fe_symbol* m = static_cast<fe_symbol*>(ft->data); m; m = m->next_binding)
          add_one(m, m->kind == sk_projection);
      } else {
        add_one(found, found->kind == sk_projection);
      }
    }
    if (ambiguous && result) {
      // The ambiguity is marked on a fresh carrier, because marking the member's own symbol would
      // also affect lookups that reach it unambiguously.
      fe_symbol* carrier = make_lookup_result_symbol(L, innermost_result_scope(), w, false, nullptr);
      carrier->data = symbol_target(result);
      mark_lookup_result_ambiguous(carrier);
      result = carrier;
    }
  }
  L->symbol = result;
  if (cacheable && cs) {
    auto* c = static_cast<dependent_member_cache*>(alloc_in_region(sizeof(dependent_member_cache), 0));
    c->identifier = L->identifier;
    c->option_bits = key;
    c->symbol = result;
    c->next = cs->member_cache;
    cs->member_cache = c;
  }
  return symbol_target(result);
}

// Takes the first entry in list order with the same identifier, without the injected-name, hidden
// and placeholder tests of own_member_lookup.
fe_symbol* find_name_in_class_list(name_locator* L, il_type* cls) {
  cls = skip_typerefs(cls);
  if (cls && is_class_type(cls) && is_incomplete_type(cls)) instantiate_class_template(cls);
  if ((L->state_flags & nls_in_error) || L->symbol) return symbol_target(L->symbol);
  if (!cls) return nullptr;
  const name_list_header* h = nullptr;
  if (is_class_type(cls)) {
    h = class_member_names(cls);
  } else if (is_enum_type(cls) && cls->header.symbol) {
    // An enumeration's scope: its enumerators follow it as constants.
    for (il_constant* c = enumerator_list(cls); c; c = c->next) {
      if (c->header.symbol && c->header.symbol->identifier == L->identifier) {
        L->symbol = c->header.symbol;
        return L->symbol;
      }
    }
    return nullptr;
  }
  for (fe_symbol* s = h ? h->first : nullptr; s; s = s->next_in_scope) {
    if (s->identifier != L->identifier) continue;
    L->symbol = s;
    return symbol_target(s);
  }
  return nullptr;
}

fe_symbol* lookup_member_template_by_type(il_type* cls, name_locator* L) {
  if (!(L->qual_flags & lqf_conversion)) return nullptr;
  il_type* target = locator_special_type(L);
  // With a dependent class or target type no deduction can be done yet; the placeholder constant
  // carries the target type along.
  if (is_template_dependent_class(cls) || is_dependent_type_for_lookup(target)) {
    fe_symbol* c = make_placeholder_constant(L->identifier, L->position, cls, true,
                                             reinterpret_cast<uintptr_t>(target));
    return c;
  }
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  symbol_list_node* templates = cs ? cs->conversion_templates : nullptr;
  if (!templates) return nullptr;
  return filter_lookup_results(templates, L, false, 0);
}

fe_symbol* lookup_member_with_templates(il_type* target_type, source_position position,
                                        il_type* cls) {
  name_locator L = empty_name_locator;
  L.identifier = conversion_function_identifier(target_type);
  L.position = position;
  L.qual_flags = lqf_conversion;
  L.special_type = reinterpret_cast<uintptr_t>(target_type);
  // Ordinary conversion functions are tried before the templates. The locator is local, so the
  // caller gets only the target.
  if (fe_symbol* r = lookup_in_scope_of(&L, cls, lkf_no_placeholders)) return r;
  return lookup_member_template_by_type(cls, &L);
}

fe_symbol* filter_lookup_results(symbol_list_node* list, name_locator* L, bool select_by_kind,
                                 int kind) {
  return select_conversion_template(list, L, select_by_kind, kind);
}
