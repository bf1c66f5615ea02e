/*
 * Finds the declaration a name refers to from the current scope stack. lookup_identifier either
 * scans the name's binding chain directly or calls walk_scope_stack, which follows the
 * lookup_parent links outward and picks a search by scope kind. A class scope that lacks the name
 * leaves a pending step in lookup_options, which search_class_scope then carries out on the bases.
 * At a template instantiation scope the walk hands over to lookup_in_instantiation_context, which
 * walks stretches of the stack itself. One lookup_options object carries state through these
 * calls, and the symbol found is kept in the locator, so that a later lookup with it need not
 * search.
 */
#include "cfe/names/lookup.h"

#include <algorithm>
#include <cstring>

#include "cfe/class/base_lookup.h"
#include "cfe/decl/decl_services.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"

namespace {

const front_end_settings& S() { return fe_settings; }
bool cpp() { return lookup_in_cplusplus(); }
bool gnu_cpp() { return fe_settings.gnu_cpp_mode != 0; }
bool cfront() { return fe_settings.cfront_2_1_mode || fe_settings.cfront_3_0_mode; }
bool microsoft_bugs() { return fe_switch(opt_microsoft_bugs) != 0; }

bool is_class_entry(const scope_stack_entry& e) {
  return e.kind == sck_class_struct_union || e.kind == sck_class_reactivation;
}

// The first symbol of the chain that belongs to the scope number, and the
// last chain symbol before it.
fe_symbol* find_run(fe_symbol* chain, int32_t number, fe_symbol** before) {
  fe_symbol* prev = nullptr;
  for (fe_symbol* s = chain; s; prev = s, s = s->next_binding) {
    if (s->scope_number == number) {
      if (before) *before = prev;
      return s;
    }
  }
  // When the scope has no symbol in the chain, the position is the chain's last symbol, or null
  // for an empty chain.
  if (before) *before = prev;
  return nullptr;
}

// The chain lookup searches for symbols of the entry.
fe_symbol* chain_of(const scope_stack_entry& e, const identifier_entry* id) {
  // An entry without a separate table uses the header it holds itself; bit 0x01 of the header
  // chosen here decides between the two chains.
  const name_list_header* h = e.name_table ? e.name_table : &e.own_name_table;
  return (h->flags & 0x01) ? id->member_binding : id->binding;
}

// Whether a class is template-dependent in the sense of base lookup.
bool class_is_template_dependent(const il_type* cls) {
  cls = skip_typerefs(cls);
  if (!cls || !is_class_type(cls)) return false;
  if (!(cls->class_part.class_flags[ccf_dependent] & 0x80)) return false;
  // A class made from a template counts as dependent only when its type is flagged so, which keeps
  // the bases of an ordinary instance searchable.
  return !(cls->class_part.class_flags[ccf_class] & ccf_class_template_instance) ||
         (cls->type_flags & tf_dependent);
}

symbol_class_supplement* class_supp_of(const il_type* cls) {
  cls = skip_typerefs(cls);
  if (!cls || !cls->header.symbol) return nullptr;
  fe_symbol* s = cls->header.symbol;
  if (s->kind != sk_class_or_struct && s->kind != sk_union) return nullptr;
  return static_cast<symbol_class_supplement*>(s->supplement);
}

void set_class_step(lookup_options* o, const scope_stack_entry& e, fe_symbol* before,
                    bool own_symbols) {
  // Nothing is searched here. The walk sees this flag after the scope's own search and calls
  // search_class_scope, which reads the fields set below.
  o->class_lookup_pending = true;
  il_type* cls = entry_class_type(e);
  // Outside templates and instantiations the bases can be searched whatever the class. Inside, a
  // dependent class's bases are closed unless the second walk of lookup_identifier forces them
  // open.
  o->bases_searchable = (template_scope_depth < 0 && instantiation_scope_depth < 0) ||
                        o->force_nondependent_bases || !class_is_template_dependent(cls);
  o->class_property = cls && !class_lookup_property(cls);
  o->class_has_own_symbols = own_symbols;
  o->chain_position = own_symbols ? before : nullptr;
}

}  // namespace

il_type* entry_class_type(const scope_stack_entry& e) {
  if (!is_class_entry(e)) return nullptr;
  return static_cast<il_type*>(e.assoc_entity);
}

bool class_scope_is_open(const il_type* cls) {
  cls = skip_typerefs(cls);
  // The whole stack is scanned by depth, not along the lookup_parent links, so a class counts as
  // open even where unqualified lookup would pass it by.
  for (int d = scope_stack_depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (is_class_entry(e) && skip_typerefs(entry_class_type(e)) == cls) return true;
  }
  return false;
}

int innermost_result_scope() {
  if (template_scope_depth >= 0) return template_scope_depth;
  if (lookup_start_depth >= 0) return lookup_start_depth;
  // An empty stack gives 0, so callers do not get a negative index.
  return scope_stack_depth >= 0 ? scope_stack_depth : 0;
}

fe_symbol* enclosing_class_of_tag(fe_symbol* s) {
  if (!s) return s;
  if (s->kind == sk_class_or_struct || s->kind == sk_union) {
    // While the class's own scope is open the tag stands for itself; otherwise its forwarding link
    // is followed when it has one.
    if (class_scope_is_open(static_cast<il_type*>(s->data))) return s;
  }
  return s->forwarding_link ? s->forwarding_link : s;
}

// --- The per-scope searches -----------------------------------------------------------

fe_symbol* search_identifier_chain(int kind, int depth, name_locator* L, lookup_options* o) {
  scope_stack_entry& e = scope_stack[depth];
  fe_symbol* result = nullptr;
  fe_symbol* before = nullptr;
  if (!o->skip_own_symbols) {
    fe_symbol* typedef_seen = nullptr;
    // Symbols of one scope lie side by side in the chain, so the loop may end at the first one of
    // another scope. The symbol before the run is kept for the base class step.
    for (fe_symbol* s = find_run(chain_of(e, L->identifier), e.number, &before);
         s && s->scope_number == e.number; s = s->next_binding) {
      fe_symbol* t = symbol_target(s);
      if (!symbol_matches_options(s, t, o)) continue;
      // A tag lookup does not settle for a typedef at once: with both a typedef T and a struct T
      // in the scope the struct wins, and the typedef is used only when no tag follows.
      if (o->tag_only && t->kind == sk_type && !is_injected_class_name(t)) {
        if (!typedef_seen) typedef_seen = s;
        continue;
      }
      result = s;
      break;
    }
    if (!result) result = typedef_seen;
  }
  // The walk passes 0 for a file scope and 3 for a reopened or extended namespace that is searched
  // through the chain.
  if ((kind == 0 || kind == 3) && e.using_targets) {
    // A declaration lookup leaves using directives out unless the mode asks for them, and from GNU
    // 4.0 on even then only consults them when the scope itself has no match.
    bool run = !o->declaration;
    if (o->declaration && lookup_modes.using_directives_in_declaration_lookup)
      run = !(gnu_cpp() && S().gnu_version >= 40000 && result);
    if (run) result = add_using_directive_results(o, depth, result, L);
  }
  if (!result && cpp() && e.kind == sck_class_struct_union) set_class_step(o, e, before, true);
  return result;
}

fe_symbol* search_scope_table(int kind, int depth, name_locator* L, lookup_options* o) {
  scope_stack_entry& e = scope_stack[depth];
  if (e.kind == sck_class_reactivation) {
    if (o->skip_class_scopes) return nullptr;
    // The walk sets this flag on leaving a non-member function; it is used up by the first
    // reopened class met.
    if (cfront() && o->skip_next_class_reactivation) {
      o->skip_next_class_reactivation = false;
      return nullptr;
    }
  }
  name_list_header* h = entry_names(&e);
  fe_symbol* result = nullptr;
  if (!o->skip_own_symbols) {
    fe_symbol* typedef_seen = nullptr;
    fe_symbol* tag_seen = nullptr;
    fe_symbol* namespace_seen = nullptr;
    fe_symbol* first = h->member_table ? find_symbol_in_scope_table(h, L->identifier)
                                       : L->identifier->member_binding;
    bool by_table = h->member_table != nullptr;
    // The two sources are linked differently: table entries of one name by next_same_name, the
    // member chain by next_binding. Following the wrong link would leave the name's list.
    for (fe_symbol* s = first; s; s = by_table ? s->next_same_name : s->next_binding) {
      // The member chain mixes symbols of many scopes, hence the number test. A reopened class
      // also accepts member symbols whose number is not that of the reopened entry.
      if (s->scope_number != e.number && !(e.kind == sck_class_reactivation && symbol_is_member(s)))
        continue;
      if (s->flags1 & sf1_not_yet_declared) continue;
      fe_symbol* t = symbol_target(s);
      if (!symbol_matches_options(s, t, o)) continue;
      if (o->tag_only) {
        if (t->kind == sk_type && !is_injected_class_name(t)) {
          if (!typedef_seen) typedef_seen = s;
          continue;
        }
        result = s;
        break;
      }
      // Outside tag lookups a tag is hidden by another kind of symbol in the same scope: with a
      // struct stat and a function stat, the function is the answer. The tag is only remembered in
      // case nothing else matches.
      if (is_tag_symbol(t) || is_injected_class_name(t)) {
        if (!tag_seen) tag_seen = s;
        continue;
      }
      if (t->kind == sk_namespace && lookup_modes.types_hide_namespaces) {
        if (!namespace_seen) namespace_seen = s;
        continue;
      }
      result = s;
      break;
    }
    // typedef_seen is set only in a tag lookup and the other two only outside one, so the real
    // choice made here is a tag before a namespace.
    if (!result) result = typedef_seen ? typedef_seen : tag_seen ? tag_seen : namespace_seen;
  }
  bool namespace_kind = e.kind == sck_file || e.kind == sck_namespace ||
                        e.kind == sck_namespace_extension || e.kind == sck_namespace_reactivation;
  if (namespace_kind && e.using_targets && !o->redeclaration &&
      !(o->declaration && !lookup_modes.using_directives_in_declaration_lookup))
    result = add_using_directive_results(o, depth, result, L);
  // Below version 1300 an injected class name is dropped, except when a type is preferred and the
  // name did not come through a projection.
  if (microsoft_bugs() && !o->qualifier_only && result) {
    fe_symbol* t = symbol_target(result);
    if (!(o->prefer_type && result->kind != sk_projection) && is_injected_class_name(t) &&
        S().microsoft_version < 1300)
      result = nullptr;
  }
  (void)kind;
  if (!result && cpp() && e.kind == sck_class_reactivation && !o->skip_own_symbols) {
    // A class template instance's own name is declared where its members
    // are read, outside the enclosing classes reopened around a body: an
    // enclosing class's member template of that name must not hide it.
    symbol_class_supplement* cs = class_supp_of(entry_class_type(e));
    fe_symbol* own = cs ? cs->injected_name : nullptr;
    if (own && (own->flags2 & sf2_injected_instance) && own->identifier == L->identifier &&
        symbol_matches_options(own, own, o))
      result = own;
  }
  // Passing false for the scope's own symbols also clears the chain position, which has a meaning
  // only for scopes searched through the identifier chain.
  if (!result && cpp() && e.kind == sck_class_reactivation) set_class_step(o, e, nullptr, false);
  return result;
}

namespace {
// Two-phase lookup: an unqualified name in a template's members was bound
// where the template was defined, where its dependent bases were unknown.
// The old GNU dialect (no two-phase lookup) and a mode without dependent
// name lookup see them.
bool skip_dependent_bases_here() {
  return cpp() && fe_switch(opt_dep_name) && !lookup_modes.dependent_base_lookup;
}
}  // namespace

fe_symbol* search_class_scope(int depth, name_locator* L, lookup_options* o) {
  scope_stack_entry& e = scope_stack[depth];
  il_type* cls = entry_class_type(e);
  if (!cls) return nullptr;
  fe_symbol* found = nullptr;
  // The class fields read here are those set_class_step stored for the same entry, so the call
  // belongs right after that entry's search.
  bool any = lookup_in_base_classes(o->option_word, cls, L, o->bases_searchable, o->class_property,
                                    o->prefer_type, o->template_args_follow,
                                    o->distinct_typedefs || o->base_lookup_flag,
                                    o->class_has_own_symbols, o->chain_position, &found,
                                    skip_dependent_bases_here());
  // The bases have the name but no single symbol answers for it. The stop flag ends the walk and
  // keeps lookup_identifier from trying its fallbacks, so the null is final.
  if (any && !found) {
    o->result_unresolvable = o->stop_searching = true;
    return nullptr;
  }
  if (any) {
    fe_symbol* t = symbol_target(found);
    bool saved = o->limit_active;
    // A base member that does not suit the options leaves limit_active as it was before the test,
    // and the walk goes on outward as if nothing had been found.
    if (!symbol_matches_options(found, t, o)) {
      o->limit_active = saved;
      return nullptr;
    }
    // The injected name of a class template instance found through a base.
    if (is_injected_class_name(t) && (t->flags2 & sf2_injected_instance) && !o->qualifier_only) {
      // Microsoft versions before 1400 and GNU before 4.5 do not see such a name through a base,
      // so null is returned and an outer declaration can be found instead.
      if (microsoft_bugs()) {
        if (S().microsoft_version < 1400) return nullptr;
      } else if (gnu_cpp() && S().gnu_version < 40500) {
        return nullptr;
      }
    }
    return found;
  }
  symbol_class_supplement* cs = class_supp_of(cls);
  // Remembers the class for a later try by lookup_identifier, should the whole walk fail. An outer
  // class with dependent bases overwrites an inner one.
  if (o->any_declaration_order && cs && (cs->lookup_flags & csf_has_dependent_bases)) {
    o->deferred_class = cls;
    o->defer_to_class = true;
  }
  // Asks lookup_identifier for another walk with dependent bases open, since this one had to leave
  // them out.
  if (lookup_modes.dependent_base_lookup && !o->bases_searchable && cs &&
      (cs->lookup_flags & csf_gnu_dependent_base_lookup))
    o->second_walk = true;
  return nullptr;
}

fe_symbol* add_using_directive_results(lookup_options* o, int depth, fe_symbol* acc,
                                       name_locator* L) {
  scope_stack_entry& e = scope_stack[depth];
  // Under the Microsoft rules a class template found in the scope itself is final and is not
  // merged with names from nominated namespaces.
  if (microsoft_bugs() && acc && symbol_target(acc)->kind == sk_class_template) return acc;
  bool namespace_found = acc && symbol_target(acc)->kind == sk_namespace;
  fe_symbol* result = acc;
  bool ambiguous = false;
  auto consult = [&](const using_directive_record* r) {
    if (!(r->flags & udf_active)) return;
    // A redeclaration may reach through a directive only into an inline namespace, whose members
    // count as members of the enclosing one.
    if (o->redeclaration && !namespace_is_inline(r->nominated)) return;
    bool amb = false;
    fe_symbol* found = lookup_in_nominated_namespace(r->nominated, L, o, &amb);
    if (!found) return;
    // Before a qualifier, GNU lets a namespace already found stand, and ignores other kinds of
    // symbol from nominated namespaces.
    if (gnu_cpp() && o->qualifier_only && namespace_found &&
        symbol_target(found)->kind != sk_namespace)
      return;
    // Merging works on a result carrier, so a plain symbol found so far is first wrapped in one. A
    // later directive finds the carrier in place and merges straight into it.
    if (!result || !is_result_carrier(result)) {
      fe_symbol* carrier =
          reusable_or_new_result_symbol(o->option_word, L, false, nullptr);
      if (result) carrier = merge_lookup_result(carrier, result, L, false, nullptr,
                                                o->option_word, &ambiguous);
      result = carrier;
    }
    result = merge_lookup_result(result, found, L, false, nullptr, o->option_word, &ambiguous);
    // A name ambiguous within the nominated namespace itself must still mark the combined result,
    // as the merge sees only the one symbol returned for it.
    if (amb) mark_lookup_result_ambiguous(result);
  };
  for (using_directive_record* r = e.using_targets; r; r = r->next_target)
    if (!(r->flags & udf_implicit)) consult(r);
  // The compiler's own directives count only when the scope and the
  // written directives find nothing.
  if (result) return result;
  for (using_directive_record* r = e.using_targets; r; r = r->next_target)
    if (r->flags & udf_implicit) consult(r);
  return result;
}

// Searches up to three stretches of the stack, each down to but not including its stop. With
// enclosing 5, second 7 and boundary 2, the first walk covers depths 5 to 3, the second 7 to 3 and
// the third 2 to 0, as far as the lookup_parent links lead through them.
fe_symbol* lookup_in_instantiation_context(int depth, name_locator* L, lookup_options* o) {
  scope_stack_entry& e = scope_stack[depth];
  int b = e.context_boundary, enclosing = e.context_enclosing, c = e.context_second;
  bool dep_name = fe_switch(opt_dep_name) != 0;
  if (lookup_modes.instantiation_point_checks && template_scope_depth >= 0)
    o->instantiation_point = scope_stack[template_scope_depth].instantiation_record;
  // With dependent name lookup the limit comes from the innermost template scope, or is cleared to
  // 0 when that scope records none. Otherwise the entry's own point is taken, and without one the
  // old value stays.
  if (dep_name) {
    o->declared_before = template_scope_depth >= 0 &&
                                 scope_flag(scope_stack[template_scope_depth], sfl_record_poi)
                             ? scope_stack[template_scope_depth].point_of_declaration
                             : 0;
  } else if (scope_flag(e, sfl_point_of_declaration)) {
    o->declared_before = e.point_of_declaration;
  }
  fe_symbol* r1 = walk_scope_stack(L, o, enclosing, b);
  fe_symbol* r2 = nullptr;
  bool no_more = false;
  // A class member found in the first context ends the search, so no functions from the other
  // contexts are added to it.
  if (r1 && symbol_is_member(symbol_target(r1))) {
    no_more = true;
  } else if (dep_name || lookup_modes.dependent_base_lookup || !lookup_modes.second_context_lookup) {
    no_more = r1 != nullptr;
  } else if (c > b) {
    r2 = walk_scope_stack(L, o, c, b);
  }
  if (!no_more && !(r1 && r2)) {
    // A declaration lookup does not go below the boundary, except for a template-id or for a tag
    // under GNU before 4.0 or Microsoft mode.
    bool old_tag_rule = o->tag_only && ((gnu_cpp() && S().gnu_version < 40000) || S().microsoft_mode);
    if (!o->declaration || old_tag_rule || (L->name_flags & lnf_template_id)) {
      fe_symbol* r3 = walk_scope_stack(L, o, b, -1);
      // When the first context found nothing, the outer result takes its place, even if the second
      // context has a result of its own.
      if (!r1)
        r1 = r3;
      else
        r2 = r3;
    }
  }
  // Two different functions are merged so that overload resolution can see both. In other cases
  // the first result hides the second.
  if (r1 && r2) {
    fe_symbol* t1 = symbol_target(r1);
    fe_symbol* t2 = symbol_target(r2);
    if (is_function_like_symbol(t1) && is_function_like_symbol(t2) && t1 != t2)
      return merge_context_results(o, L, r1, r2);
    return r1;
  }
  // A result of the second context alone counts only when it is a function.
  if (!r1 && r2 && is_function_like_symbol(symbol_target(r2))) return r2;
  return r1;
}

namespace {

// Microsoft: a class template of an outer scope beats a type found inside.
fe_symbol* prefer_outer_class_template(int stop, fe_symbol* s, name_locator* L, lookup_options* o,
                                       int from) {
  fe_symbol* t = symbol_target(s);
  if (!is_type_symbol(t)) return s;
  if (is_injected_class_name(t) && (t->flags2 & sf2_injected_instance)) return s;
  int next = scope_stack[from].lookup_parent;
  if (next < 0) return s;
  // The inner walk uses the same locator, so its symbol is put back whatever that walk does to it.
  fe_symbol* saved = L->symbol;
  fe_symbol* outer = walk_scope_stack(L, o, next, stop);
  L->symbol = saved;
  if (outer && symbol_target(outer)->kind == sk_class_template) return outer;
  return s;
}

}  // namespace

namespace {

// The next entry the walk must search from d on: the deepest entry of d's
// run of blocks (above stop) that binds the name, else the entry below the
// run. The other entries of the run would find nothing, so that an outer
// name costs one step per run, not one per open block. The chain holds the
// symbols of open blocks deepest first; d itself when a symbol does not
// tell its depth.
int next_block_with_name(const name_locator* L, int d, int stop) {
  int base = scope_stack[d].block_run_base;
  // A base below -1 marks an entry that belongs to no run of blocks, so it is searched as it
  // stands.
  if (base < -1) return d;
  for (const fe_symbol* s = L->identifier->binding; s; s = s->next_binding) {
    int k = s->binding_depth;
    if (k < 0 || k > scope_stack_depth || scope_stack[k].number != s->scope_number) return d;
    if (k > d) continue;
    // With d at 7 and a run base of 2, a name bound at depth 5 sends the walk to 5, while one
    // bound at depth 1 sends it to 2, past the blocks between. Bindings deeper than d were passed
    // over above.
    return k > base && k > stop ? k : base;
  }
  return base;
}

}  // namespace

// Visits scopes outward from the starting depth while the depth stays above stop, and returns at
// the first one that gives a result. Options such as the pending flag and limit_active are set
// anew for each scope, so after the call they describe the last scope searched.
fe_symbol* walk_scope_stack(name_locator* L, lookup_options* o, int from, int stop) {
  bool first = true;
  // Declaration lookups stop at the first block; the old dialect's function
  // scopes change what follows.
  bool may_skip = !o->declaration && !cfront();
  for (int d = from; d > stop; d = scope_stack[d].lookup_parent) {
    // skip_own_symbols is meant for the starting scope alone. Jumping ahead while it is still set
    // would hide the symbols of the block landed on.
    if (may_skip && !(first && o->skip_own_symbols)) {
      d = next_block_with_name(L, d, stop);
      if (d <= stop) break;
    }
    scope_stack_entry& e = scope_stack[d];
    // Leaving before the first-scope flag is cleared means that skip_own_symbols still applies to
    // the first scope that is really searched.
    if ((e.kind == sck_template_declaration && o->skip_template_param_scopes) ||
        scope_flag(e, sfl_not_visible)) {
      if (e.lookup_parent < 0) break;
      continue;
    }
    if (!first) o->skip_own_symbols = false;
    first = false;
    o->class_lookup_pending = false;
    // Class scopes have the limit off, except under GNU in a template scope; declaration and
    // redeclaration lookups go without it everywhere.
    o->limit_active = !o->redeclaration && !o->declaration && !o->any_declaration_order &&
                      ((gnu_cpp() && o->in_template_scope) || !is_class_entry(e));
    fe_symbol* result = nullptr;
    bool table_namespace = e.kind == sck_namespace_extension || e.kind == sck_namespace_reactivation;
    if (table_namespace && !(entry_names(&e)->flags & 0x01)) {
      result = search_identifier_chain(3, d, L, o);
    } else {
      switch (e.kind) {
        case sck_file:
          result = scope_flag(e, sfl_own_table) ? search_scope_table(0, d, L, o)
                                                : search_identifier_chain(0, d, L, o);
          break;
        case sck_namespace_extension:
        case sck_namespace_reactivation:
        case sck_template_instantiation:
          result = search_scope_table(e.kind, d, L, o);
          if (microsoft_bugs() && S().microsoft_version <= 1300 && o->template_args_follow &&
              result && symbol_target(result)->kind != sk_class_template)
            result = prefer_outer_class_template(stop, result, L, o, d);
          // An instantiation scope can have its names in either place, so the binding chain is
          // tried after the table.
          if (!result && e.kind == sck_template_instantiation)
            result = search_identifier_chain(9, d, L, o);
          break;
        case sck_class_struct_union: {
          // A class whose members cannot be searched is passed over whole: with no search made, no
          // class step is left pending and its bases are not visited either.
          symbol_class_supplement* cs = class_supp_of(entry_class_type(e));
          if (!o->skip_class_scopes && !(cs && (cs->lookup_flags & csf_members_not_searchable)))
            result = search_identifier_chain(e.kind, d, L, o);
          break;
        }
        case sck_class_reactivation:
          if (!o->redeclaration || o->past_namespace) result = search_scope_table(e.kind, d, L, o);
          break;
        case sck_pragma:
          break;
        default:
          result = search_identifier_chain(e.kind, d, L, o);
          break;
      }
    }
    if (o->class_lookup_pending) {
      fe_symbol* r = search_class_scope(d, L, o);
      // A null with the stop flag set must end the walk here. Going on would let an outer
      // declaration replace a name the bases could not settle.
      if (r || o->stop_searching) return r;
      // A conversion name may also match a member template by its type, which is tried in this
      // class before moving outward.
      if (L->qual_flags & lqf_conversion) {
        if (il_type* cls = entry_class_type(e))
          if (fe_symbol* m = lookup_member_template_by_type(cls, L)) return m;
      }
    } else if (result) {
      return result;
    }
    // Stop rules.
    bool namespace_scope = e.kind == sck_namespace || e.kind == sck_namespace_extension;
    // A redeclaration has to be found in the nearest namespace or not at all.
    if (o->redeclaration && namespace_scope) return nullptr;
    if (o->declaration && !(L->name_flags & lnf_template_id)) {
      if (namespace_scope) {
        // GNU before 4.0 and Microsoft mode let a tag lookup, or one already past a namespace,
        // carry on into the outer namespaces.
        bool go_on = (o->tag_only || o->past_namespace) &&
                     ((gnu_cpp() && S().gnu_version < 40000) || S().microsoft_mode);
        if (!go_on) return nullptr;
      }
      if ((e.kind == sck_function || e.kind == sck_block) && !cfront()) return nullptr;
    }
    if (cfront() && e.kind == sck_function && e.routine &&
        !(e.routine->header.flags2 & ehf2_is_class_member))
      o->skip_next_class_reactivation = true;
    // The context search covers the rest of the stack by itself, so its answer is final even when
    // null.
    if (e.kind == sck_template_instantiation && !scope_flag(e, sfl_single_context))
      return lookup_in_instantiation_context(d, L, o);
    if (e.lookup_parent < 0) break;
  }
  return nullptr;
}

// --- The fallbacks ------------------------------------------------------------------------

namespace {

// The class whose scope holds the nested tag: the outermost enclosing class
// that is not a member of a template instance.
const il_type* owning_class(const fe_symbol* s) {
  const il_type* cls = static_cast<const il_type*>(s->parent);
  // The cap ends the climb should the parent links ever form a loop.
  for (int i = 0; cls && i < 100000; ++i) {
    const fe_symbol* cs = cls->header.symbol;
    // The climb stops at the first class that is not itself a member: for a tag C in A::B it goes
    // from B to A and answers A.
    if (!cs || !symbol_is_member(cs)) break;
    cls = static_cast<const il_type*>(cs->parent);
  }
  return cls;
}

fe_symbol* find_nested_class_anachronism(name_locator* L) {
  if (!(L->identifier->flags & idf_nested_class_candidates)) return nullptr;
  fe_symbol* best = nullptr;
  int best_depth = -1;
  bool tie = false;
  for (fe_symbol* s = L->identifier->member_binding; s; s = s->next_binding) {
    // The range test relies on the order of the symbol kinds from sk_type to sk_enum; a kind
    // inserted between them would be accepted too.
    if (s->kind < sk_type || s->kind > sk_enum || !symbol_is_member(s)) continue;
    const il_type* owner = owning_class(s);
    int depth = -1;
    for (int d = scope_stack_depth; d >= 0; --d)
      if (skip_typerefs(entry_class_type(scope_stack[d])) == skip_typerefs(owner)) {
        depth = d;
        break;
      }
    if (depth < 0) continue;
    // The candidate whose owning class is open deepest wins. Two at the same depth cancel out and
    // give null, unless a deeper one follows and clears the tie.
    if (depth > best_depth) {
      best = s;
      best_depth = depth;
      tie = false;
    } else if (depth == best_depth) {
      tie = true;
    }
  }
  return tie ? nullptr : best;
}

}  // namespace

fe_symbol* find_out_of_scope_extern(const name_locator* L, uint32_t w) {
  for (fe_symbol* s = L->identifier->third_chain; s; s = s->next_binding) {
    // The third chain also holds lookup-result carriers, so the kind has to be checked before the
    // data is read as an extern record.
    if (s->kind != sk_extern_variable && s->kind != sk_extern_routine) continue;
    auto* rec = static_cast<symbol_extern_record*>(s->data);
    if (s->kind == sk_extern_routine && rec && (rec->flags & 0x01)) continue;
    if (!symbol_is_usable_as(s, w)) continue;
    return s;
  }
  return nullptr;
}

namespace {

fe_symbol* lookup_out_of_scope_extern(name_locator* L, uint32_t w) {
  fe_symbol* trace = find_out_of_scope_extern(L, w);
  if (!trace) return nullptr;
  // A hit changes the program's state: the use is warned about and the entity is declared again,
  // and the symbol from that redeclaration is the answer.
  warning_at_entity(trace, 678, &error_position);
  return redeclare_out_of_scope_extern(trace, L);
}

}  // namespace

// --- The entry points ---------------------------------------------------------------------

template_binding_probe* active_template_binding_probe = nullptr;

// Probes form a stack linked through outer, and the caller's object is linked in directly, so it
// must stay alive until it is removed. The depth noted here later decides which bindings it
// counts.
void install_template_binding_probe(template_binding_probe* probe) {
  probe->depth = scope_stack_depth;
  probe->params = probe->injected_names = 0;
  probe->outer = active_template_binding_probe;
  active_template_binding_probe = probe;
}

// Removal has to go in the reverse order of installing, because the active probe becomes this
// one's outer whichever probe was on top.
void remove_template_binding_probe(template_binding_probe* probe) { active_template_binding_probe = probe->outer; }

namespace {

// Whether the routine is one of a template's own: an instance of a
// function template or a member of a class made from a class template.
bool routine_made_from_template(const il_routine* r) {
  if (!r) return false;
  if (r->routine_flags[6] & rf6_template_instance) return true;
  const fe_symbol* s = r->header.symbol;
  return s && symbol_is_member(s) && class_made_from_template(static_cast<const il_type*>(s->parent));
}

// The depth of the scope, open and searched by unqualified lookup from
// here, that declares t when t names a type of the template's own (see
// template_binding_probe); -1 otherwise. A name reached only through a
// qualifier (another instance's member) is no name of this template.
int own_template_type_depth(const fe_symbol* t) {
  const bool class_kind = t->kind == sk_class_or_struct || t->kind == sk_union || t->kind == sk_enum;
  const bool dependent_typedef = t->kind == sk_type && (t->flags2 & sf2_dependent_typedef);
  const bool injected = is_injected_class_name(t);
  if (!class_kind && !dependent_typedef && !injected) return -1;
  const il_type* owner = symbol_is_member(t) ? skip_typerefs(static_cast<const il_type*>(t->parent)) : nullptr;
  if (owner && !class_made_from_template(owner)) return -1;
  if (!owner && injected) return -1;
  // The step count bounds the walk along the lookup_parent links by the height of the stack, so
  // links that loop cannot trap it.
  for (int d = scope_stack_depth, steps = 0; d >= 0 && steps <= scope_stack_depth;
       d = scope_stack[d].lookup_parent, ++steps) {
    const scope_stack_entry& e = scope_stack[d];
    if (owner) {
      // A member type is matched by its open class, while a type outside a class is matched below
      // by scope number.
      if (is_class_entry(e) && skip_typerefs(entry_class_type(e)) == owner) return d;
      continue;
    }
    if (e.number != t->scope_number) continue;
    if (dependent_typedef) return d;
    // A local class or enumeration: of a function of the template's own
    // (the blocks it is declared in lead to the function's scope).
    for (int f = d; f >= 0; --f) {
      const scope_kind k = scope_stack[f].kind;
      if (k == sck_function) return routine_made_from_template(scope_stack[f].routine) ? d : -1;
      if (k != sck_block && k != sck_condition) return -1;
    }
    return -1;
  }
  return -1;
}

// The target's scope: a result carrier or a projection lives in the
// template scope too.
void note_template_binding(const fe_symbol* t) {
  if (!t) return;
  int depth = -1;
  bool injected_name = false;
  // Starting no deeper than the innermost probe leaves out template scopes opened after it was
  // installed.
  for (int d = std::min(scope_stack_depth, active_template_binding_probe->depth); d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind != sck_template_declaration || e.number != t->scope_number) continue;
    depth = d;
    injected_name = is_injected_class_name(t);
    break;
  }
  bool own_type = false;
  if (depth < 0 || injected_name) {
    // The instance's own name counts where the instance is made from the
    // template (not for an explicit specialization).
    const int own = own_template_type_depth(t);
    if (own >= 0 && depth < 0) depth = own;
    own_type = own >= 0 || (injected_name && class_made_from_template(type_of_type_symbol(t)));
  }
  if (depth < 0) return;
  for (template_binding_probe* p = active_template_binding_probe; p; p = p->outer) {
    // A binding counts for each probe that was installed at its depth or deeper. With probes at
    // depths 3 and 6, one at depth 5 counts for the second alone and one at depth 2 for both.
    if (depth > p->depth) continue;
    if (injected_name) ++p->injected_names;
    // An injected name made from the template adds to both counts, since it names one of the
    // template's own types as well.
    if (!injected_name || own_type) ++p->params;
  }
}
}  // namespace

fe_symbol* lookup_identifier(name_locator* L, uint32_t w) {
  fe_symbol* result = nullptr;
  // A locator that already has its symbol skips the search but not the steps at the end, so the
  // binding is still noted for the probes and the tag still forwarded.
  if (L->symbol) {
    result = L->symbol;
  } else {
    if (L->state_flags & nls_in_error) return nullptr;
    if (!L->identifier) return nullptr;
    lookup_options o;
    expand_lookup_options(w, &o);
    bool full_walk = false;
    if (scope_stack_depth >= 0) {
      const scope_stack_entry& top = scope_stack[scope_stack_depth];
      // The quick search knows only the binding chain. Member bindings, options that depend on the
      // kind of scope and a start other than the top of the stack all need the walk.
      full_walk = scope_flag(top, sfl_full_walk) ||
                  (cpp() && (w & (lkf_skip_innermost | lkf_skip_class_scopes | lkf_redeclaration |
                                  lkf_declaration))) ||
                  (L->identifier->member_binding != nullptr) ||
                  (L->qual_flags & lqf_conversion) || lookup_start_depth != scope_stack_depth;
      // Template, class and reopened namespace scopes need the walk's
      // per-scope rules.
      if (open_walk_scope_count > 0) full_walk = true;
    }
    if (full_walk) {
      result = walk_scope_stack(L, &o, lookup_start_depth, -1);
    } else {
      // The quick search: the chain holds only symbols of open scopes, in
      // scope order.
      fe_symbol* typedef_seen = nullptr;
      int32_t typedef_scope = -1;
      for (fe_symbol* s = L->identifier->binding; s; s = s->next_binding) {
        // A remembered typedef competes only with tags of its own scope; once the chain moves to
        // an outer scope, the typedef is the answer.
        if (typedef_seen && s->scope_number != typedef_scope) break;
        fe_symbol* t = symbol_target(s);
        bool saved = o.limit_active;
        o.limit_active = false;
        bool ok = symbol_matches_options(s, t, &o);
        o.limit_active = saved;
        if (!ok) continue;
        if (o.tag_only && t->kind == sk_type && !is_injected_class_name(t)) {
          if (!typedef_seen) {
            typedef_seen = s;
            typedef_scope = s->scope_number;
          }
          continue;
        }
        result = s;
        break;
      }
      if (!result) result = typedef_seen;
    }
    // GNU: a second walk that sees dependent bases.
    if (o.second_walk && lookup_modes.dependent_base_lookup && instantiation_scope_depth < 0 &&
        scope_stack_depth >= 0 && !scope_is_template_scope(scope_stack[scope_stack_depth])) {
      // Forcing makes set_class_step report the bases as searchable, and clearing the stop flag
      // keeps the first walk's verdict from ending this one.
      o.force_nondependent_bases = true;
      o.stop_searching = false;
      fe_symbol* r = walk_scope_stack(L, &o, lookup_start_depth, -1);
      o.force_nondependent_bases = false;
      fe_symbol* s = symbol_target(result);
      fe_symbol* rt = symbol_target(r);
      long v = S().gnu_version;
      // The second result replaces the first by rules that narrow with newer versions. At 40500, a
      // function found first gives way only if both walks reached the same target, while at 40000
      // it gives way to whatever the second walk found.
      bool take = !result || (v < 40100 && is_function_like_symbol(s)) || (v < 40600 && s == rt) ||
                  (v < 40100 && r && is_function_like_symbol(rt) &&
                   s->kind != sk_class_template && s->kind != sk_function_template) ||
                  (v < 30400 && r && rt->kind == sk_field && result->kind == sk_field);
      if (take && r) result = r;
    }
    // The fallbacks are skipped when the name was present but could not be settled, as they would
    // answer with something unrelated.
    if (!o.redeclaration && !o.stop_searching) {
      if (cpp() && !result && fe_switch(opt_anachronisms)) {
        fe_symbol* a = find_nested_class_anachronism(L);
        if (a && symbol_matches_options(a, symbol_target(a), &o)) {
          L->state_flags |= nls_anachronism;
          result = a;
        }
      }
      // The class noted during the walk is searched last, and not for tags; the added retry flag
      // marks the call as a repeat.
      if (cpp() && !result && o.defer_to_class && !o.tag_only)
        result = lookup_in_scope_of(L, o.deferred_class, w | lkf_base_lookup_flag | lkf_retry);
      // Only C outside strict mode revives an extern declared in a closed block, and the caller
      // can forbid it through the options.
      if (!result && !cpp() && !S().strict_mode && !(w & lkf_prefer_type) &&
          !(w & lkf_no_implicit_extern))
        result = lookup_out_of_scope_extern(L, w);
    }
    // The symbol as found is stored, while the caller receives its target, so a projection or
    // carrier remains available through the locator. A stored null does not stop a later call from
    // searching again.
    L->symbol = result;
  }
  if (!result) return nullptr;
  fe_symbol* t = symbol_target(result);
  if (active_template_binding_probe) note_template_binding(t);
  if (t && t->forwarding_link && !(t->flags4 & sf4_keep)) return enclosing_class_of_tag(t);
  return t;
}

fe_symbol* lookup_in_current_scope(uint32_t w, name_locator* L) {
  if (L->state_flags & nls_in_error) return nullptr;
  if (L->symbol) return symbol_target(L->symbol);
  if (declaration_scope_depth < 0 || !L->identifier) return nullptr;
  scope_stack_entry& e = scope_stack[declaration_scope_depth];
  // In C a tag lookup wants name space 1 and other names 2, so a struct and a variable may share a
  // name. In C++ 2 is used throughout, and tags are picked out by the test below.
  int name_space = !cpp() && (w & lkf_tag) ? 1 : 2;
  auto acceptable = [&](fe_symbol* s) {
    if (symbol_name_space[s->kind] != name_space) return false;
    if (s->kind == sk_projection && !(w & lkf_projections)) return false;
    if (w & lkf_tag) {
      fe_symbol* t = symbol_target(s);
      return is_tag_symbol(t) || is_injected_class_name(t);
    }
    return true;
  };
  fe_symbol* result = nullptr;
  for (fe_symbol* s = find_run(chain_of(e, L->identifier), e.number, nullptr);
       s && s->scope_number == e.number; s = s->next_binding)
    if (acceptable(s)) {
      result = s;
      break;
    }
  // File and extended namespace scopes may hold the name in their table instead. A tag found there
  // is used only if no other acceptable symbol follows it.
  if (!result && (e.kind == sck_file || e.kind == sck_namespace_extension)) {
    fe_symbol* tag = nullptr;
    for (fe_symbol* s = find_symbol_in_scope_table(entry_names(&e), L->identifier); s;
         s = s->next_same_name) {
      if (s->scope_number != e.number || !acceptable(s)) continue;
      if (is_tag_symbol(symbol_target(s))) {
        if (!tag) tag = s;
        continue;
      }
      result = s;
      break;
    }
    if (!result) result = tag;
  }
  L->symbol = result;
  return symbol_target(result);
}

// The text must end in NUL, and looking it up also enters it in the identifier table. The is_class
// flag alone decides how the scope pointer is cast, so the two must agree; a null scope means the
// global namespace.
fe_symbol* lookup_name_text(const char* text, void* scope, bool is_class, uint32_t w) {
  name_locator L = empty_name_locator;
  L.identifier = intern_identifier(text, std::strlen(text));
  L.position = null_source_position;
  if (scope && is_class) return lookup_in_scope_of(&L, static_cast<il_type*>(scope), w);
  if (scope) return lookup_in_namespace_qualified(static_cast<il_namespace*>(scope), &L, w);
  return lookup_in_global_namespace(&L, w);
}
