// The member lookup through base classes as name lookup needs it: each
// direct base is searched (recursively where it does not declare the name
// itself), results reached through different paths are merged when they
// denote one member, a member of a derived class hides one of a virtual
// base it derives from, and what remains is one result or an ambiguous one.
#include "cfe/class/base_lookup.h"

#include <vector>

#include "cfe/class/access_control.h"
#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/template/template_services.h"
#include "cfe/types/types.h"

namespace {

struct candidate {
  fe_symbol* symbol;
  il_type* declaring;       // the class that declares the member
  il_type* virtual_base;    // the innermost virtual base on the path, or null
  std::vector<il_type*> path;  // classes from the searched class's direct base down
};

il_class_type_supplement* supplement_of(const il_type* cls) {
  cls = skip_typerefs(cls);
  return cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
}

bool is_destructor_symbol(const fe_symbol* s) {
  return special_kind_of_routine_symbol(s) == sfk_destructor;
}

// The member of the class itself with the name: with the types-only rule
// the first type, otherwise the first symbol, a later non-type beating a
// type.
fe_symbol* own_member(const il_type* cls, const name_locator* L, uint32_t w) {
  const name_list_header* h = class_member_names(cls);
  if (!h) return nullptr;
  fe_symbol* type_seen = nullptr;
  for (fe_symbol* s = find_symbol_in_scope_table(const_cast<name_list_header*>(h), L->identifier); s;
       s = s->next_same_name) {
    if (!symbol_is_member(s) || skip_typerefs(static_cast<il_type*>(s->parent)) != cls) continue;
    if (is_injected_class_name(s) && skip_typerefs(type_of_type_symbol(s)) == cls &&
        !(w & (lkf_qualifier | lkf_tag | lkf_class_only)))
      continue;
    if (!symbol_is_usable_as(s, w & (lkf_qualifier | lkf_tag | lkf_class_only | lkf_namespace_only)))
      continue;
    if (is_destructor_symbol(s)) continue;
    fe_symbol* t = symbol_target(s);
    if (!t || symbol_is_hidden(t)) continue;
    if (is_type_symbol(t) || is_injected_class_name(t)) {
      if (w & (lkf_qualifier | lkf_tag | lkf_class_only)) return s;
      if (!type_seen) type_seen = s;
      continue;
    }
    return s;
  }
  if (type_seen) return type_seen;
  // A base's own name names the base (S::B, B::g() in a class derived from
  // n::B); an instance of a class template has the name as a member. It is
  // found as a member of the base, so that its access through the derived
  // classes is checked.
  fe_symbol* own = cls->header.symbol;
  if (own && own->identifier == L->identifier &&
      (own->kind == sk_class_or_struct || own->kind == sk_union)) {
    auto* cs = static_cast<symbol_class_supplement*>(own->supplement);
    if (!cs) return own;
    // A template instance's injected name lives in the scope its members
    // are read in, not in its member list.
    const bool instance = cs->injected_name && (cs->injected_name->flags2 & sf2_injected_instance);
    if (cs->injected_name && !instance) return nullptr;
    if (!cs->name_as_member) {
      fe_symbol* m = alloc_symbol(sk_type, own->identifier, own->position);
      m->extra = 1;  // an injected class name
      if (instance) m->flags2 |= sf2_injected_instance;
      m->data = own->data;
      set_member_parent_class(m, nullptr, const_cast<il_type*>(cls));
      cs->name_as_member = m;
    }
    return cs->name_as_member;
  }
  return nullptr;
}

// Whether the member is one entity whatever the path to it.
bool path_independent(const fe_symbol* t) {
  switch (t->kind) {
    case sk_field:
      return false;
    case sk_member_function:
    case sk_routine:
      return t->data && static_cast<const il_routine*>(t->data)->sclass == sc_static;
    case sk_overloaded_function:
      for (const fe_symbol* m = static_cast<const fe_symbol*>(t->data); m; m = m->next_binding)
        if (!path_independent(symbol_target(const_cast<fe_symbol*>(m)))) return false;
      return true;
    default:
      return true;
  }
}

bool same_member(const candidate& a, const candidate& b) {
  fe_symbol* ta = symbol_target(a.symbol);
  fe_symbol* tb = symbol_target(b.symbol);
  if (ta != tb) {
    if (is_type_symbol(ta) && is_type_symbol(tb))
      return skip_typerefs(type_of_type_symbol(ta)) == skip_typerefs(type_of_type_symbol(tb));
    return false;
  }
  if (path_independent(ta)) return true;
  if (a.virtual_base && b.virtual_base)
    return skip_typerefs(a.virtual_base) == skip_typerefs(b.virtual_base) &&
           a.path.back() == b.path.back();
  return !a.virtual_base && !b.virtual_base && a.path == b.path;
}

// Whether base is derived or base itself, following the base lists.
bool same_or_derives(const il_type* derived, const il_type* base) {
  std::vector<const il_type*> work{skip_typerefs(derived)};
  base = skip_typerefs(base);
  for (size_t steps = 0; !work.empty() && steps < 100000; ++steps) {
    const il_type* c = work.back();
    work.pop_back();
    if (c == base) return true;
    il_class_type_supplement* supp = supplement_of(c);
    // The direct bases: the list holds the indirect ones too, and a chain
    // of N bases would be walked once per path.
    for (il_base_class* b = supp ? supp->base_classes : nullptr; b; b = b->next)
      if (b->base && (b->base_flags & bcf_direct)) work.push_back(skip_typerefs(b->base));
  }
  return false;
}

// A member of a class derived from a virtual base hides the base's member.
bool dominates(const candidate& a, const candidate& b) {
  if (!b.virtual_base) return false;
  il_type* declaring_a = skip_typerefs(a.declaring);
  if (declaring_a == skip_typerefs(b.declaring)) return false;
  return same_or_derives(declaring_a, b.declaring) && same_or_derives(declaring_a, b.virtual_base);
}

struct search_state {
  uint32_t w;
  const name_locator* L;
  bool bases_searchable;
  bool skip_dependent_bases;  // of the searched class only: its bases' own entries are theirs
  bool unresolvable;
  std::vector<candidate> found;
};

void merge(search_state& st, candidate n) {
  for (size_t i = 0; i < st.found.size(); ++i) {
    candidate& o = st.found[i];
    if (same_member(o, n)) return;
    if (dominates(o, n)) return;
    if (dominates(n, o)) {
      st.found.erase(st.found.begin() + static_cast<long>(i));
      --i;
    }
  }
  st.found.push_back(std::move(n));
}

void search_bases(search_state& st, il_type* cls, std::vector<il_type*>& path, il_type* virtual_base) {
  check_nesting_depth("base class list");
  il_class_type_supplement* supp = supplement_of(cls);
  for (il_base_class* b = supp ? supp->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct)) continue;
    if ((b->base_flags & bcf_dependent) && st.skip_dependent_bases && path.empty()) continue;
    il_type* base = skip_typerefs(b->base ? b->base : b->base_type);
    if (!base) continue;
    if (!is_class_type(base) || (base->class_part.class_flags[ccf_dependent] & 0x80)) {
      if (!st.bases_searchable) st.unresolvable = true;
      if (!is_class_type(base)) continue;
    }
    il_type* vb = (b->base_flags & bcf_virtual) ? base : virtual_base;
    path.push_back(base);
    if (fe_symbol* s = own_member(base, st.L, st.w)) {
      merge(st, candidate{s, base, vb, path});
    } else {
      search_bases(st, base, path, vb);
    }
    path.pop_back();
  }
}

}  // namespace

bool lookup_in_base_classes(uint32_t w, il_type* cls, name_locator* L, bool bases_searchable, bool,
                            bool prefer_type, bool, bool, bool, fe_symbol*, fe_symbol** result,
                            bool skip_dependent_bases) {
  *result = nullptr;
  cls = skip_typerefs(cls);
  il_class_type_supplement* supp = supplement_of(cls);
  if (!supp || !supp->base_classes || !L->identifier) return false;
  // The injected class name is the class's own; the implicit assignment
  // operator hides the bases' ones.
  if (cls->header.symbol && L->identifier == cls->header.symbol->identifier) return false;
  if ((L->qual_flags & lqf_operator) && L->special_type == 15) return false;
  search_state st{w, L, bases_searchable, skip_dependent_bases, false, {}};
  std::vector<il_type*> path;
  search_bases(st, cls, path, nullptr);
  if (st.found.empty()) return st.unresolvable;
  if (st.found.size() == 1) {
    *result = st.found.front().symbol;
    return true;
  }
  // The injected names of several instances of one template name that
  // template ("b.Holder<int>::v" with bases Holder<int> and Holder<long>).
  fe_symbol* common_template = nullptr;
  for (const candidate& c : st.found) {
    fe_symbol* t = symbol_target(c.symbol);
    fe_symbol* tmpl = is_injected_class_name(t) && (t->flags2 & sf2_injected_instance)
                          ? primary_template_of_class_symbol(t)
                          : nullptr;
    if (!tmpl || (common_template && tmpl != common_template)) {
      common_template = nullptr;
      break;
    }
    common_template = tmpl;
  }
  if (common_template) {
    *result = common_template;
    return true;
  }
  fe_symbol* shown = st.found.front().symbol;
  if (!is_type_symbol(symbol_target(shown)) || prefer_type)
    for (const candidate& c : st.found)
      if (is_type_symbol(symbol_target(c.symbol))) {
        shown = c.symbol;
        break;
      }
  fe_symbol* carrier = make_lookup_result_symbol(L, innermost_result_scope(), w, false, nullptr);
  carrier->data = symbol_target(shown);
  mark_lookup_result_ambiguous(carrier);
  *result = carrier;
  return true;
}

bool class_lookup_property(const il_type* cls) { return is_managed_class_type(cls) != 0; }

void report_ambiguous_lookup(const name_locator* L) {
  fe_symbol* s = L->symbol;
  if (!s || !lookup_result_is_ambiguous(s)) return;
  fe_symbol* shown = symbol_target(s);
  if (fe_settings.microsoft_mode)
    error_at_entity_entity(1765, &L->position, s, shown);
  else
    error_at_entity(267, &L->position, s);
}

void check_lookup_result(name_locator* L) {
  if (L->symbol && lookup_result_is_ambiguous(L->symbol)) {
    report_ambiguous_lookup(L);
    return;
  }
  check_name_access(L);
}

il_namespace* enclosing_namespace_of_symbol(const fe_symbol* s) {
  if (!s) return nullptr;
  if (!symbol_is_member(s)) return static_cast<il_namespace*>(s->parent);
  const il_type* cls = skip_typerefs(static_cast<const il_type*>(s->parent));
  for (int i = 0; cls && i < 100000; ++i) {
    const fe_symbol* cs = cls->header.symbol;
    if (!cs) return nullptr;
    if (!symbol_is_member(cs)) return static_cast<il_namespace*>(cs->parent);
    cls = skip_typerefs(static_cast<const il_type*>(cs->parent));
  }
  return nullptr;
}

fe_symbol* find_member_through_bases(il_type* cls, identifier_entry* id, const source_position* pos,
                                     bool* failed) {
  *failed = false;
  name_locator L = empty_name_locator;
  L.identifier = id;
  L.position = *pos;
  fe_symbol* found = nullptr;
  if (!lookup_in_base_classes(0, cls, &L, true, false, false, false, false, false, nullptr, &found) || !found)
    return nullptr;
  if (lookup_result_is_ambiguous(found)) {
    error_at_entity(267, pos, found);
    *failed = true;
    return nullptr;
  }
  return found;
}
