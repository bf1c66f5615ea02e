/*
 * Symbols that a lookup finds one after another are folded into a single answer held in a carrier,
 * whose data points at the current target. Callers pass each find through merge_lookup_result and
 * get back the gathered result, marked ambiguous when two finds conflict. Functions go on to
 * add_function_to_result, while the sameness tests keep one entity reached by two paths from
 * counting twice. Carriers can hang on two lists, one per scope and one per identifier, and
 * unlink_scope_carriers uses the first to clear the second.
 */
#include "cfe/names/lookup_results.h"

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"

namespace {

// The bits that two option words must share for one carrier to serve both. The reusable set also
// admits lkf_skip_class_scopes, lkf_no_placeholders and lkf_special_qualifier, which are not
// recorded: words 0x11 and 0x1 both record 0x1 and can share a carrier.
constexpr uint32_t recorded_option_mask =
    lkf_qualifier | lkf_tag | lkf_prefer_type | lkf_merged_contexts | lkf_namespace_only |
    lkf_class_only;

lookup_carrier_info* info_of(const fe_symbol* s) {
  return static_cast<lookup_carrier_info*>(s->supplement);
}

bool is_tag_like(const fe_symbol* t) { return is_tag_symbol(t) || is_injected_class_name(t); }

// The members of an overload set, or the symbol alone.
template <typename Fn>
void for_each_member(fe_symbol* u, Fn fn) {
  if (u && u->kind == sk_overloaded_function) {
    // The link is read after fn returns, so fn must not relink the member it is given. A return
    // inside fn skips one member and does not end the walk.
    for (fe_symbol* m = static_cast<fe_symbol*>(u->data); m; m = m->next_binding) fn(m);
  } else if (u) {
    fn(u);
  }
}

// Typedefs are stripped before the types are compared, and qualifiers are compared apart: a
// typedef of int equals int, a typedef of const int does not.
bool same_or_equivalent_types(const il_type* a, const il_type* b) {
  if (!a || !b) return false;
  return skip_typerefs(a) == skip_typerefs(b) &&
         get_type_qualifiers(a, 0) == get_type_qualifiers(b, 0);
}

// Target of an accumulated result: a carrier's symbol, or the result.
fe_symbol* acc_target(fe_symbol* acc) {
  if (!acc) return nullptr;
  // An empty carrier gives null here although acc itself is not null, so callers test both.
  if (is_result_carrier(acc)) return static_cast<fe_symbol*>(acc->data);
  return symbol_target(acc);
}

void give_sequence(fe_symbol* s) {
  if (s && s->sequence == 0) s->sequence = next_symbol_sequence();
}

}  // namespace

bool is_result_carrier(const fe_symbol* s) {
  // The kind alone is not enough: the projections of make_kind22_symbol share it but do not get
  // the flag.
  return s && s->kind == sk_namespace_projection && (s->flags2 & sf2_result_carrier);
}

bool lookup_result_is_ambiguous(const fe_symbol* s) {
  return s && (s->kind == sk_namespace_projection || s->kind == sk_overloaded_function) &&
         (s->flags2 & sf2_result_carrier) && (s->flags2 & sf2_ambiguous);
}

void mark_lookup_result_ambiguous(fe_symbol* s) {
  // A symbol without the carrier flag is left alone, which keeps the mark off the symbols of
  // declarations.
  if (s && (s->flags2 & sf2_result_carrier)) s->flags2 |= sf2_ambiguous;
}

fe_symbol* make_kind22_symbol(source_position position, fe_symbol* s, int depth) {
  fe_symbol* p = alloc_symbol(sk_namespace_projection, s->identifier, position);
  p->data = symbol_target(s);
  if (depth >= 0 && depth <= scope_stack_depth) p->scope_number = scope_stack[depth].number;
  p->sequence = next_symbol_sequence();
  return p;
}

fe_symbol* make_lookup_result_symbol(const name_locator* L, int scope_index, uint32_t w,
                                     bool namespace_level, void* qualifier) {
  fe_symbol* c = alloc_symbol(sk_namespace_projection, L->identifier, L->position);
  c->flags2 |= sf2_result_carrier;
  auto* info = static_cast<lookup_carrier_info*>(alloc_in_region(sizeof(lookup_carrier_info), 0));
  info->option_bits = w & recorded_option_mask;
  info->qualifier = qualifier;
  info->namespace_level = namespace_level;
  // One bit outside the reusable set is enough to bar the carrier from reuse.
  info->reusable = !(w & ~reusable_option_bits);
  c->supplement = info;
  if (scope_index >= 0 && scope_index <= scope_stack_depth) {
    scope_stack_entry& e = scope_stack[scope_index];
    c->scope_number = e.number;
    name_list_header* h = entry_names(&e);
    c->next_in_scope = h->carriers;
    h->carriers = c;
  }
  // The identifier's chain is where find_reusable_result_symbol searches, so a carrier that may
  // not be reused stays off it. The flag tells unlink_scope_carriers that there is nothing to take
  // off.
  if (info->reusable && L->identifier) {
    c->next_binding = L->identifier->third_chain;
    L->identifier->third_chain = c;
  } else {
    c->flags3 |= sf3_carrier_unlinked;
  }
  return c;
}

fe_symbol* make_private_result_symbol(const name_locator* L, uint32_t w, bool namespace_level,
                                      void* qualifier) {
  // Option bit 3 is outside the reusable set: the carrier is never reused.
  fe_symbol* c = make_lookup_result_symbol(L, innermost_result_scope(), w | lkf_skip_innermost,
                                           namespace_level, qualifier);
  info_of(c)->option_bits = w & recorded_option_mask;
  return c;
}

fe_symbol* find_reusable_result_symbol(uint32_t w, const name_locator* L, bool namespace_level,
                                       void* qualifier) {
  if ((w & ~reusable_option_bits) || !L->identifier) return nullptr;
  int scope = innermost_result_scope();
  int32_t number = scope >= 0 && scope <= scope_stack_depth ? scope_stack[scope].number : -1;
  for (fe_symbol* c = L->identifier->third_chain; c; c = c->next_binding) {
    if (!(c->flags2 & sf2_result_carrier)) continue;
    lookup_carrier_info* info = info_of(c);
    if (!info || !info->reusable) continue;
    if (info->option_bits != (w & recorded_option_mask)) continue;
    if (info->namespace_level != namespace_level || info->qualifier != qualifier) continue;
    // Namespace-level carriers match whatever scope asks. The others must belong to the scope that
    // is the innermost result scope now.
    if (!namespace_level && c->scope_number != number) continue;
    // A zero sequence makes the next merge stamp a new number, and the ambiguity of the earlier
    // lookup must not carry over into this one.
    c->sequence = 0;
    c->flags2 &= static_cast<uint8_t>(~sf2_ambiguous);
    // Functions are left in place; when a merge brings the same ones again,
    // same_entity_through_aliases recognises them and nothing is added.
    if (c->kind == sk_namespace_projection && !is_function_like_symbol(static_cast<fe_symbol*>(c->data)))
      c->data = nullptr;
    return c;
  }
  return nullptr;
}

fe_symbol* reusable_or_new_result_symbol(uint32_t w, const name_locator* L, bool namespace_level,
                                         void* qualifier) {
  if (fe_symbol* c = find_reusable_result_symbol(w, L, namespace_level, qualifier)) return c;
  return make_lookup_result_symbol(L, innermost_result_scope(), w, namespace_level, qualifier);
}

bool same_entity_symbols(const fe_symbol* a, const fe_symbol* b, bool builtins_equal,
                         uint32_t w) {
  if (a == b) return true;
  if (!a || !b || a->kind != b->kind) return false;
  switch (a->kind) {
    case sk_variable:
    case sk_static_data_member:
      return a->data && a->data == b->data;
    case sk_routine:
    case sk_member_function: {
      if (a->data && a->data == b->data) return true;
      // In GNU C++ mode two routines with the same nonzero builtin number count as one function
      // even though their IL routines differ.
      if (builtins_equal && fe_settings.gnu_cpp_mode && a->data && b->data) {
        auto* ra = static_cast<const il_routine*>(a->data);
        auto* rb = static_cast<const il_routine*>(b->data);
        return ra->special_kind == sfk_none && rb->special_kind == sfk_none &&
               ra->special_value.builtin_number != 0 &&
               ra->special_value.builtin_number == rb->special_value.builtin_number;
      }
      return false;
    }
    default:
      break;
  }
  // For the remaining kinds, this bit makes two different symbols distinct even when their types
  // agree, unless the language mode merges such symbols.
  if ((w & lkf_distinct_typedefs) && !lookup_modes.merge_same_type_symbols) return false;
  if (is_type_symbol(a) && is_type_symbol(b))
    return same_or_equivalent_types(type_of_type_symbol(a), type_of_type_symbol(b));
  return a->data && a->data == b->data;
}

bool same_entity_through_aliases(fe_symbol* s, fe_symbol* acc, uint32_t w, bool builtins_equal) {
  s = symbol_target(s);
  if (!acc) return false;
  fe_symbol* u = acc_target(acc);
  if (!u) return false;
  // A gathered overload set matches as soon as one of its members is the same entity.
  if (u->kind == sk_overloaded_function) {
    bool hit = false;
    for_each_member(u, [&](fe_symbol* m) {
      fe_symbol* mt = symbol_target(m);
      if (mt == s || same_entity_symbols(mt, s, builtins_equal, w)) hit = true;
    });
    return hit;
  }
  return u == s || same_entity_symbols(u, s, builtins_equal, w);
}

// An overload set is taken apart and added member by member through recursion. A single function
// fills a missing or empty result directly, is dropped if already present, and otherwise joins the
// overload set of acc.
fe_symbol* add_function_to_result(uint32_t w, fe_symbol* acc, fe_symbol* f, const name_locator* L,
                                  bool namespace_level, void* qualifier) {
  fe_symbol* ft = symbol_target(f);
  if (ft && ft->kind == sk_overloaded_function) {
    bool started_empty = !acc || (is_result_carrier(acc) && !acc->data);
    for_each_member(ft, [&](fe_symbol* m) {
      // Applies while acc still holds a single function: a member that is already that target is
      // passed over.
      if (started_empty && acc && acc_target(acc) && acc_target(acc)->kind != sk_overloaded_function &&
          symbol_target(m) == acc_target(acc))
        return;
      acc = add_function_to_result(w, acc, m, L, namespace_level, qualifier);
    });
    return acc;
  }
  if (!acc) {
    acc = make_lookup_result_symbol(L, innermost_result_scope(), w, namespace_level, qualifier);
    acc->data = ft;
    return acc;
  }
  if (is_result_carrier(acc) && !acc->data) {
    acc->data = ft;
    return acc;
  }
  if (same_entity_through_aliases(ft, acc, w, true)) return acc;
  // Members are chained through next_binding, which a declared symbol already uses for its
  // identifier's bindings. A new projection joins the set instead, so the function's own chain
  // stays intact.
  fe_symbol* p = make_kind22_symbol(L->position, ft, scope_stack_depth);
  return add_to_overload_set(acc, p, false, nullptr);
}

// The order of the tests matters: same entity, functions that overload, tag hiding, equal types,
// and then the exceptions before a conflict is declared. *ambiguous is set but never cleared here,
// so the caller must start it at false.
fe_symbol* merge_lookup_result(fe_symbol* acc, fe_symbol* symbol, const name_locator* L,
                               bool namespace_level, void* qualifier, uint32_t w,
                               bool* ambiguous) {
  fe_symbol* t = symbol_target(symbol);
  if (!t) return acc;
  // An ambiguity that arrives with the symbol is passed on through the flag alone; marking the
  // result is then up to the caller.
  if (symbol && lookup_result_is_ambiguous(symbol) && ambiguous) *ambiguous = true;
  // A declaration's own symbol is never changed by a merge: the result is
  // gathered in a carrier.
  if (acc && !(acc->flags2 & sf2_result_carrier)) {
    fe_symbol* carrier =
        make_lookup_result_symbol(L, innermost_result_scope(), w, namespace_level, qualifier);
    fe_symbol* at = symbol_target(acc);
    if (is_function_like_symbol(at))
      carrier = add_function_to_result(w, carrier, at, L, namespace_level, qualifier);
    else
      carrier->data = at;
    acc = carrier;
  }
  fe_symbol* result = acc;
  bool amb = false;
  // Two passes suffice: the first may empty the result because the new symbol replaces it, and the
  // second then stores that symbol in the empty place.
  for (int restart = 0; restart < 2; ++restart) {
    if (!result) {
      if (is_function_like_symbol(t)) {
        result = add_function_to_result(w, nullptr, t, L, namespace_level, qualifier);
      } else {
        result = make_lookup_result_symbol(L, innermost_result_scope(), w, namespace_level, qualifier);
        result->data = t;
      }
      break;
    }
    if (is_result_carrier(result) && !result->data) {
      if (is_function_like_symbol(t))
        result = add_function_to_result(w, result, t, L, namespace_level, qualifier);
      else
        result->data = t;
      break;
    }
    if (same_entity_through_aliases(t, result, w, true)) break;
    fe_symbol* u = acc_target(result);
    if (is_function_like_symbol(t) && is_function_like_symbol(u)) {
      result = add_function_to_result(w, result, t, L, namespace_level, qualifier);
      break;
    }
    // Tag hiding: a tag and a non-tag of one scope.
    bool same_scope = true;
    for_each_member(u, [&](fe_symbol* m) {
      if (symbol_target(m)->scope_number != t->scope_number) same_scope = false;
    });
    bool t_tag = is_tag_like(t), u_tag = is_tag_like(u);
    if (same_scope && t_tag != u_tag) {
      fe_symbol* non_tag = t_tag ? u : t;
      // Example: the result holds struct stat and t is the function stat of the same scope.
      // Without lkf_tag the function wins, the carrier is emptied and the second pass adds the
      // function; with lkf_tag the struct stays.
      bool tag_wins = (w & lkf_tag) ||
                      (lookup_modes.types_hide_namespaces && non_tag->kind == sk_namespace);
      fe_symbol* winner = tag_wins ? (t_tag ? t : u) : (t_tag ? u : t);
      if (winner == u) break;
      if (is_result_carrier(result)) {
        result->data = nullptr;
      } else {
        // An overload set is no plain carrier and is not emptied in place, so it is dropped and
        // the second pass makes a new carrier.
        result = nullptr;
      }
      t = winner;
      continue;
    }
    // The sameness test above requires equal kinds, so this one catches a typedef met beside the
    // class it names.
    if (!((w & lkf_distinct_typedefs) && !lookup_modes.merge_same_type_symbols) &&
        is_type_symbol(t) && is_type_symbol(u) &&
        same_or_equivalent_types(type_of_type_symbol(t), type_of_type_symbol(u)))
      break;
    // The type becomes the target, yet the result still counts as ambiguous.
    if ((w & lkf_prefer_type) && is_type_symbol(t) && !is_type_symbol(u) &&
        is_result_carrier(result)) {
      result->data = t;
      amb = true;
      break;
    }
    // An undefined symbol gives way to whatever is found next, without a conflict.
    if (is_result_carrier(result) && u->kind == sk_undefined) {
      result->data = nullptr;
      continue;
    }
    if (fe_switch(opt_microsoft_bugs) && fe_settings.microsoft_version < 1300 &&
        (w & lkf_qualifier) && ((t->kind == sk_type) != (u->kind == sk_type))) {
      // The symbol that is not of kind sk_type ends up as the target, whichever came first, and no
      // ambiguity is raised.
      if (u->kind == sk_type && is_result_carrier(result)) result->data = t;
      break;
    }
    amb = true;
    break;
  }
  if (amb) {
    if (ambiguous) *ambiguous = true;
    // The ambiguous mark takes hold only on a symbol with the carrier flag, so a bare symbol is
    // wrapped first.
    if (result && !(result->flags2 & sf2_result_carrier) && result->kind != sk_namespace_projection) {
      fe_symbol* carrier =
          make_lookup_result_symbol(L, innermost_result_scope(), w, namespace_level, qualifier);
      carrier->data = acc_target(result);
      result = carrier;
    }
    mark_lookup_result_ambiguous(result);
  }
  give_sequence(result);
  return result;
}

fe_symbol* merge_context_results(lookup_options* o, const name_locator* L, fe_symbol* r1,
                                 fe_symbol* r2) {
  // The added bit is among the recorded ones, which keeps carriers of merged contexts apart from
  // those of ordinary lookups of the same name.
  uint32_t w = o->option_word | lkf_merged_contexts;
  fe_symbol* acc = reusable_or_new_result_symbol(w, L, false, nullptr);
  bool ambiguous = false;
  acc = merge_lookup_result(acc, r1, L, false, nullptr, w, &ambiguous);
  acc = merge_lookup_result(acc, r2, L, false, nullptr, w, &ambiguous);
  return acc;
}

// Runs over the scope's own list, so the next_in_scope links must still be intact. Without this
// step a later lookup could pick up a carrier of a scope that is gone from the identifier's chain.
void unlink_scope_carriers(name_list_header* header) {
  for (fe_symbol* c = header->carriers; c; c = c->next_in_scope) {
    if (c->flags3 & sf3_carrier_unlinked) continue;
    if (!c->identifier) continue;
    for (fe_symbol** link = &c->identifier->third_chain; *link; link = &(*link)->next_binding)
      if (*link == c) {
        *link = c->next_binding;
        break;
      }
  }
  header->carriers = nullptr;
}
