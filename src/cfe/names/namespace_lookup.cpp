/*
 * Finds names in one namespace and in those its using-directives nominate.
 * lookup_in_namespace_members and follow_using_directives call each other to walk the graph of
 * directives, with a visited mark on each namespace of the current path to stop cycles. Finds from
 * several namespaces are merged into a private carrier. The entry points for qualified and direct
 * lookup return a symbol already cached in the locator and otherwise store their answer there, so
 * the cache must be cleared before a different lookup. A null namespace means the global one.
 */
#include "cfe/names/namespace_lookup.h"

#include <string_view>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/placeholders.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"

namespace {

// The visited mark of the global namespace (it has no supplement).
bool global_visited;

int32_t namespace_scope_number(const il_namespace* ns) {
  ns = skip_namespace_aliases(const_cast<il_namespace*>(ns));
  if (!ns) return scope_stack_depth >= 0 ? scope_stack[0].number : 0;
  // No scope yet gives -1, which is meant to match no symbol's scope number.
  return ns->namespace_scope ? ns->namespace_scope->number : -1;
}

// Either the parent or the scope number may establish membership; for the global namespace the
// scope number alone decides.
bool belongs_to(const fe_symbol* s, const il_namespace* ns) {
  if (symbol_is_member(s)) return false;
  ns = skip_namespace_aliases(const_cast<il_namespace*>(ns));
  if (ns && s->parent == ns) return true;
  return s->scope_number == namespace_scope_number(ns);
}

// Exactly one of the two places is given: the flag byte of the supplement through flags, or the
// returned bool when there is no supplement.
bool* visited_mark(il_namespace* ns, uint8_t** flags) {
  symbol_namespace_supplement* supp = namespace_supplement(ns);
  *flags = supp ? &supp->ns_flags : nullptr;
  return supp ? nullptr : &global_visited;
}

bool is_visited(il_namespace* ns) {
  uint8_t* f;
  bool* g = visited_mark(ns, &f);
  return g ? *g : (*f & nsf_visited);
}
void set_visited(il_namespace* ns, bool on) {
  uint8_t* f;
  bool* g = visited_mark(ns, &f);
  if (g)
    *g = on;
  else if (on)
    *f |= nsf_visited;
  else
    *f &= static_cast<uint8_t>(~nsf_visited);
}

struct namespace_limits {
  bool hidden_count;
  uint32_t declared_before;
};

namespace_limits limits_for(uint32_t w) {
  namespace_limits l{};
  l.hidden_count = w & (lkf_redeclaration | lkf_declaration | lkf_canonical_param);
  // While a template scope with a recorded point of declaration is open, later symbols are cut
  // off. With a point of 40, sequence 40 passes and 41 does not; zero means no limit.
  if (!(w & (lkf_any_declaration_order | lkf_redeclaration | lkf_declaration)) &&
      fe_switch(opt_dep_name) && template_scope_depth >= 0 &&
      scope_flag(scope_stack[template_scope_depth], sfl_record_poi))
    l.declared_before = scope_stack[template_scope_depth].point_of_declaration;
  return l;
}

bool candidate_ok(const fe_symbol* s, uint32_t w, const namespace_limits& l) {
  const fe_symbol* t = symbol_target(const_cast<fe_symbol*>(s));
  if (!t || symbol_name_space[s->kind] != 2) return false;
  // Hiding counts on either side: a visible projection of a hidden target is rejected too.
  if ((symbol_is_hidden(s) || symbol_is_hidden(t)) && !l.hidden_count) return false;
  // Just these three bits are passed on, so lkf_namespace_only and the relaxing effect of
  // lkf_declaration play no part here.
  if (!symbol_is_usable_as(s, w & (lkf_qualifier | lkf_class_only | lkf_tag))) return false;
  // The sequence is that of the symbol in the table, not of its target, so a projection counts
  // from where it was itself declared.
  if (l.declared_before && s->sequence > l.declared_before) return false;
  return true;
}

// The selection of a namespace's table: with bit 1 typedefs are deferred,
// otherwise tags (and, when types hide them, namespaces).
fe_symbol* select_from_table(fe_symbol* first, il_namespace* ns, uint32_t w,
                             const namespace_limits& l, bool defer_namespaces) {
  fe_symbol* result = nullptr;
  fe_symbol* typedef_seen = nullptr;
  fe_symbol* tag_seen = nullptr;
  fe_symbol* namespace_seen = nullptr;
  // The first candidate that is not deferred ends the walk. For struct stat beside a function stat
  // the function is chosen whatever their order; with lkf_tag the function is no candidate and the
  // struct is chosen.
  for (fe_symbol* s = first; s; s = s->next_same_name) {
    if (!belongs_to(s, ns) || !candidate_ok(s, w, l)) continue;
    fe_symbol* t = symbol_target(s);
    if (w & lkf_tag) {
      if (t->kind == sk_type && !is_injected_class_name(t)) {
        typedef_seen = s;
        continue;
      }
      result = s;
      break;
    }
    if (is_tag_symbol(t) || is_injected_class_name(t)) {
      tag_seen = s;
      continue;
    }
    if (defer_namespaces && t->kind == sk_namespace && lookup_modes.types_hide_namespaces) {
      namespace_seen = s;
      continue;
    }
    result = s;
    break;
  }
  // Reached with deferred candidates only: a tag goes before a namespace, and typedef_seen is set
  // in tag lookups alone. Of several deferred symbols of one sort, the last in the chain is kept.
  if (!result) result = typedef_seen ? typedef_seen : tag_seen ? tag_seen : namespace_seen;
  return result;
}

}  // namespace

name_list_header* namespace_name_list(il_namespace* ns) {
  ns = skip_namespace_aliases(ns);
  if (!ns) return &file_scope_names;
  symbol_namespace_supplement* supp = namespace_supplement(ns);
  return supp ? &supp->names : nullptr;
}

// Names from inline namespaces are treated as the namespace's own and merged with them, whereas
// ordinary directives are followed only when both give nothing.
fe_symbol* lookup_in_namespace_members(uint32_t w, name_locator* L, il_namespace* ns,
                                       void* qualifier, fe_symbol* acc, bool inline_only,
                                       bool* ambiguous) {
  ns = skip_namespace_aliases(ns);
  namespace_limits l = limits_for(w);
  name_list_header* h = namespace_name_list(ns);
  fe_symbol* result =
      h ? select_from_table(find_symbol_in_scope_table(h, L->identifier), ns, w, l, true) : nullptr;
  // Example: lkf_redeclaration alone stops the inline step too, while together with
  // lkf_past_namespace inline namespaces are searched but ordinary directives still are not.
  bool no_directives = (w & lkf_no_using_directives) ||
                       ((w & (lkf_redeclaration | lkf_declaration)) && !(w & lkf_past_namespace));
  if (!no_directives) {
    // The flag is handed down the recursion, so ordinary directives inside an inline namespace are
    // not followed in this step.
    fe_symbol* via_inline = follow_using_directives(L, ns, w, qualifier, nullptr, ambiguous, true);
    if (via_inline)
      result = result ? merge_lookup_result(via_inline, result, L, true, qualifier, w, ambiguous) : via_inline;
  }
  bool strict_directives = w & (lkf_redeclaration | lkf_declaration | lkf_no_using_directives);
  if (!result && !strict_directives && !inline_only)
    result = follow_using_directives(L, ns, w, qualifier, acc, ambiguous, false);
  return result;
}

fe_symbol* follow_using_directives(name_locator* L, il_namespace* ns, uint32_t w, void* qualifier,
                                   fe_symbol* acc, bool* ambiguous, bool inline_only) {
  check_nesting_depth("using-directive chain");
  ns = skip_namespace_aliases(ns);
  const using_directive_record* list =
      ns ? (namespace_supplement(ns) ? namespace_supplement(ns)->using_directives : nullptr)
         : file_scope_using_directives;
  if (!list) return acc;
  // The mark must be cleared again on the way out, so no return may be added between the two
  // calls. It guards the current path alone: if A nominates B and C, and both nominate D, D is
  // searched twice and the merge folds the equal finds into one.
  set_visited(ns, true);
  fe_symbol* result = acc;
  for (const using_directive_record* r = list; r; r = r->next_in_namespace) {
    if (!(r->flags & udf_active)) continue;
    if (inline_only && !(r->flags & udf_inline)) continue;
    if (is_visited(r->nominated)) continue;
    fe_symbol* found =
        lookup_in_namespace_members(w, L, r->nominated, qualifier, nullptr, inline_only, ambiguous);
    if (!found || found == result) continue;
    // Nested walks look for the same name, so the carrier must not be one that an inner lookup
    // could reuse and empty.
    if (!result) result = make_private_result_symbol(L, w, true, qualifier);
    result = merge_lookup_result(result, found, L, true, qualifier, w, ambiguous);
  }
  set_visited(ns, false);
  // A carrier that gathered nothing is reported as no result.
  if (result && is_result_carrier(result) && !result->data) return nullptr;
  return result;
}

// The namespace itself is searched first, then what it nominates. The answer is stored in the
// locator even when it is null.
fe_symbol* lookup_in_namespace_qualified(il_namespace* ns, name_locator* L, uint32_t w) {
  if (L->symbol) return symbol_target(L->symbol);
  if ((L->state_flags & nls_in_error) || !L->identifier) return nullptr;
  ns = skip_namespace_aliases(ns);
  // With this option a top-level std stands for the global namespace, so std::x is looked up as
  // ::x. A std nested in another namespace is not affected.
  if (fe_switch(opt_ignore_std) && ns && ns->header.symbol &&
      std::string_view(ns->header.symbol->identifier->name) == "std" &&
      !enclosing_namespace_of(ns))
    return lookup_in_namespace(nullptr, L, w);
  bool ambiguous = false;
  fe_symbol* result = lookup_in_namespace_members(w, L, ns, ns, nullptr, false, &ambiguous);
  // A merge reports an ambiguity that came in with a symbol through the flag alone, so the mark is
  // put on the final result here.
  if (ambiguous && result) mark_lookup_result_ambiguous(result);
  // In Microsoft mode a name missing from the namespace, used in a function prototype of a
  // template or during an instantiation, gets a placeholder member instead of a failed lookup.
  if (!result && fe_settings.microsoft_mode && scope_stack_depth >= 0 &&
      scope_stack[scope_stack_depth].kind == sck_func_prototype &&
      (instantiation_scope_depth >= 0 || scope_is_template_scope(scope_stack[scope_stack_depth]))) {
    uint32_t pw = w | ((w & lkf_template_args_follow) ? lkf_past_namespace : 0u);
    result = make_placeholder_member_for(pw, L, namespace_placeholder_class(ns));
  }
  L->symbol = result;
  return symbol_target(result);
}

fe_symbol* lookup_in_namespace(il_namespace* ns, name_locator* L, uint32_t w) {
  if (L->symbol) return symbol_target(L->symbol);
  if ((L->state_flags & nls_in_error) || !L->identifier) return nullptr;
  ns = skip_namespace_aliases(ns);
  namespace_limits l = limits_for(w);
  int32_t number = namespace_scope_number(ns);
  fe_symbol* result = nullptr;
  fe_symbol* typedef_seen = nullptr;
  // The identifier's bindings are tried first and filtered by scope number; the namespace's table
  // is asked when they yield nothing.
  for (fe_symbol* s = L->identifier->binding; s; s = s->next_binding) {
    if (s->scope_number != number || symbol_is_member(s) || !candidate_ok(s, w, l)) continue;
    if ((w & lkf_tag) && symbol_target(s)->kind == sk_type) {
      // In a tag lookup a typedef waits until no real tag turns up.
      if (!typedef_seen) typedef_seen = s;
      continue;
    }
    result = s;
    break;
  }
  if (!result) result = typedef_seen;
  if (!result) {
    name_list_header* h = namespace_name_list(ns);
    if (h) result = select_from_table(find_symbol_in_scope_table(h, L->identifier), ns, w, l, false);
  }
  // Unlike lookup_in_namespace_members, lkf_past_namespace does not bring the directives back
  // here.
  bool no_directives = w & (lkf_redeclaration | lkf_declaration | lkf_no_using_directives);
  // A namespace's own declaration hides what its using-directives bring,
  // functions too: "::f" beside "using namespace N" is the global f alone
  // in g++ (only g++ before 3.0, which declared std's names globally, and
  // which the GNU versions accepted here postdate, joined N's f to it).
  if (!result && !no_directives) {
    bool ambiguous = false;
    fe_symbol* via = follow_using_directives(L, ns, w, ns, nullptr, &ambiguous, false);
    if (via) {
      result = result ? merge_lookup_result(via, result, L, true, ns, w, &ambiguous) : via;
      if (ambiguous) mark_lookup_result_ambiguous(result);
    }
  }
  L->symbol = result;
  return symbol_target(result);
}

fe_symbol* lookup_in_global_namespace(name_locator* L, uint32_t w) {
  return lookup_in_namespace(nullptr, L, w);
}

fe_symbol* lookup_in_nominated_namespace(il_namespace* ns, name_locator* L, lookup_options* o,
                                         bool* ambiguous) {
  // With either of these bits set the namespace's own using-directives would not be followed, so
  // they are dropped for this step of the walk.
  uint32_t w = o->option_word & ~(lkf_declaration | lkf_redeclaration);
  fe_symbol* saved = L->symbol;
  L->symbol = nullptr;
  fe_symbol* found = lookup_in_namespace_members(w, L, ns, nullptr, nullptr, false, ambiguous);
  L->symbol = saved;
  if (!found) return nullptr;
  fe_symbol* t = symbol_target(found);
  // A carrier passes even when its target fails the options, which keeps gathered and ambiguous
  // results for the caller.
  if (!symbol_matches_options(found, t, o) && !is_result_carrier(found)) return nullptr;
  return found;
}

fe_symbol* lookup_operator_in_scope(int op, il_type* scope) {
  identifier_entry* id = existing_operator_identifier(op);
  if (!id) return nullptr;
  // The locator is local, so the answer is read from its symbol field and nothing is cached for
  // the next call.
  name_locator L = empty_name_locator;
  L.identifier = id;
  L.position = current_token.position;
  L.qual_flags = lqf_operator;
  L.special_type = static_cast<uintptr_t>(op);
  lookup_in_scope_of(&L, scope, lkf_no_placeholders);
  return L.symbol;
}

fe_symbol* find_file_scope_operator(int op) {
  identifier_entry* id = existing_operator_identifier(op);
  if (!id || scope_stack_depth < 0) return nullptr;
  bool own_table = scope_flag(scope_stack[0], sfl_own_table);
  int32_t file_number = scope_stack[0].number;
  // When the file scope has its own table its names hang on the member chain, which they share
  // with class members; hence the member test in the loop.
  for (fe_symbol* s = own_table ? id->member_binding : id->binding; s; s = s->next_binding) {
    if (symbol_is_member(s) || s->scope_number != file_number) continue;
    if (is_function_like_symbol(s)) return s;
  }
  return nullptr;
}

// A quick test that looks at no scope: a binding anywhere, class members included, is enough.
bool operator_name_has_binding(int op) {
  identifier_entry* id = existing_operator_identifier(op);
  return id && (id->binding || id->member_binding);
}

fe_symbol* std_initializer_list_template() {
  fe_symbol* std_symbol = lookup_name_text("std", nullptr, false, 0);
  // The data of the symbol is used as a namespace below, so anything else called std ends the
  // search.
  if (!std_symbol || std_symbol->kind != sk_namespace) return nullptr;
  fe_symbol* found = lookup_name_text("initializer_list", std_symbol->data, false, 0);
  return found && found->kind == sk_class_template ? found : nullptr;
}
