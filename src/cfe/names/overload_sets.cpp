/*
 * Builds and splices symbols that stand in for other symbols, and keeps the chains holding them
 * consistent. Most of the work is relinking: a function symbol can sit on an identifier chain, in
 * a scope's name list and in a member table, and a set replacing it has to take over each place.
 * Once folded, a symbol's next_binding links set members instead of identifier bindings, with the
 * set's data as the head. Projections and friend entries are resolved through symbol_target, so
 * they refer to the final entity. The remaining routines enter symbols at a given depth or walk
 * the scope stack to answer questions about using-directives.
 */
#include "cfe/names/overload_sets.h"

#include "cfe/class/base_lookup.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/types/types.h"

namespace {

// Projection supplement bits (kept in `extra`).
constexpr uintptr_t pj_stands_for_member = 0x4;
// Marks a projection made from another projection that itself had either of these two bits, so the
// property survives repeated using-declarations.
constexpr uintptr_t pj_from_member_projection = 0x8;

// The name list a symbol is entered in and the kind of its scope; a null header with kind -1 means
// that no list was found.
struct list_and_kind {
  name_list_header* header;
  int kind;
};

// Finds the list by trying the most specific knowledge first: the caller's namespace, then the
// result scope for carriers, then the open scopes by number, and last the parent class or
// namespace for a scope that is not on the stack.
list_and_kind list_holding(fe_symbol* e, bool namespace_flag, il_namespace* ns) {
  if (namespace_flag) return {namespace_name_list(ns), sck_namespace};
  if (e->flags2 & sf2_result_carrier) {
    int d = innermost_result_scope();
    if (d < 0 || d > scope_stack_depth) return {nullptr, -1};
    return {entry_names(&scope_stack[d]), scope_stack[d].kind};
  }
  // A negative declaration_scope_depth means none is set, so the search starts at the top of the
  // stack. It runs inwards to outwards and stops at the first entry with the symbol's scope
  // number.
  int from = declaration_scope_depth >= 0 ? declaration_scope_depth : scope_stack_depth;
  for (int d = from; d >= 0; --d)
    if (scope_stack[d].number == e->scope_number)
      return {entry_names(&scope_stack[d]), scope_stack[d].kind};
  if (symbol_is_member(e) && e->parent)
    return {class_member_names(static_cast<il_type*>(e->parent)), sck_class_struct_union};
  if (e->parent) return {namespace_name_list(static_cast<il_namespace*>(e->parent)), sck_namespace};
  return {nullptr, -1};
}

// Puts o exactly where e stood on the chain, so the order of the other bindings is unchanged.
// Returns false, with nothing modified, when e is not on this chain; the caller uses that to try
// another one.
bool replace_in_chain(fe_symbol** head, fe_symbol* e, fe_symbol* o) {
  for (fe_symbol** link = head; *link; link = &(*link)->next_binding) {
    if (*link != e) continue;
    *link = o;
    // o must take the link before e's is cleared, or the rest of the chain would be lost.
    o->next_binding = e->next_binding;
    o->binding_depth = e->binding_depth;
    e->next_binding = nullptr;
    return true;
  }
  return false;
}

// Carriers are on a singly linked list of their own and have to be searched for; other symbols are
// doubly linked and are replaced directly through their neighbours.
void replace_in_list(name_list_header* h, fe_symbol* e, fe_symbol* o, bool carrier) {
  if (carrier) {
    for (fe_symbol** link = &h->carriers; *link; link = &(*link)->next_in_scope)
      if (*link == e) {
        *link = o;
        o->next_in_scope = e->next_in_scope;
        e->next_in_scope = nullptr;
        return;
      }
    return;
  }
  o->next_in_scope = e->next_in_scope;
  o->prev_in_scope = e->prev_in_scope;
  // With no predecessor, the header is changed only if it really names e as first; the same holds
  // for last below.
  if (e->prev_in_scope)
    e->prev_in_scope->next_in_scope = o;
  else if (h->first == e)
    h->first = o;
  if (e->next_in_scope)
    e->next_in_scope->prev_in_scope = o;
  else if (h->last == e)
    h->last = o;
  e->next_in_scope = e->prev_in_scope = nullptr;
}

}  // namespace

// Copies e's scope identity to o, swaps o into e's chain, list and table, and only then makes e
// the sole member of the set. The swaps need e's old links, so e->next_binding may not be reused
// earlier.
void fold_into_overload_set(fe_symbol* e, fe_symbol* o, bool namespace_flag, il_namespace* ns) {
  list_and_kind where = list_holding(e, namespace_flag, ns);
  o->scope_number = e->scope_number;
  o->sequence = e->sequence;
  o->flags4 |= e->flags4 & 0x02;
  o->parent = e->parent;
  if (symbol_is_member(e)) o->flags1 |= sf1_is_member;
  bool carrier = (e->flags2 & sf2_result_carrier) != 0;
  // An unlinked carrier is on no identifier chain, so there is nothing to replace there.
  if (!(e->flags3 & sf3_carrier_unlinked)) {
    if (carrier) {
      replace_in_chain(&e->identifier->third_chain, e, o);
    } else if (!replace_in_chain(&e->identifier->binding, e, o) &&
               replace_in_chain(&e->identifier->member_binding, e, o)) {
      // The flag travels with the place: o is now on the member chain and e no longer is. It is
      // touched only when the ordinary binding chain did not hold e.
      o->flags5 |= sf5_on_member_chain;
      e->flags5 &= static_cast<uint8_t>(~sf5_on_member_chain);
    }
  }
  if (carrier) {
    o->flags2 |= e->flags2 & 0xF8;
    o->flags3 |= e->flags3 & 0x0F;
    o->supplement = e->supplement;
  }
  if (where.header) {
    replace_in_list(where.header, e, o, carrier);
    // The table is updated only for non-carriers and only if the header has one.
    if (!carrier && where.header->member_table) {
      find_overload_in_scope_table(where.header, e);
      enter_in_scope_table(where.header, o, where.kind);
    }
  }
  // From here on next_binding links the members of the set, so it has to start out null to end
  // that list.
  e->next_binding = nullptr;
  o->data = e;
  e->flags3 |= sf3_folded;
}

// Returns the set, which is a new symbol when e was a single function; callers must go on with the
// result, not with e.
fe_symbol* add_to_overload_set(fe_symbol* e, fe_symbol* s, bool namespace_flag, il_namespace* ns) {
  fe_symbol* o = e;
  if (e->kind != sk_overloaded_function) {
    o = alloc_symbol(sk_overloaded_function, e->identifier, e->position);
    fold_into_overload_set(e, o, namespace_flag, ns);
  }
  // New members go in front. Adding f2 to a lone f1 gives data = f2, f2->next_binding = f1, and f1
  // ends the list; a later f3 would precede both.
  s->next_binding = static_cast<fe_symbol*>(o->data);
  o->data = s;
  s->flags3 |= sf3_folded;
  return o;
}

fe_symbol* declare_member_symbol(fe_symbol* e, int kind, name_locator* L, bool constructor,
                                 fe_symbol** set_out) {
  fe_symbol* s = alloc_symbol(static_cast<symbol_kind>(kind), L->identifier, L->position);
  s->scope_number = e->scope_number;
  L->symbol = s;
  L->qual_flags &= static_cast<uint8_t>(~lqf_qualified);
  // On this error the new symbol is returned unbound and joins no set, so *set_out is null and
  // callers have to allow for that.
  if (symbol_is_member(e) && special_kind_of_routine_symbol(e) == sfk_constructor && !constructor) {
    error_at(407, &L->position);
    make_error_locator(L);
    s->flags1 |= sf1_not_bound;
    *set_out = nullptr;
    return s;
  }
  // The namespace is passed only for a non-member that has a parent; otherwise list_holding finds
  // the list from the symbol itself.
  il_namespace* ns =
      !symbol_is_member(e) && e->parent ? static_cast<il_namespace*>(e->parent) : nullptr;
  *set_out = add_to_overload_set(e, s, ns != nullptr, ns);
  return s;
}

// A non-virtual record of the base matches at once. A virtual one counts only if it is the path
// itself or class_derives_from accepts it with the path, so with a null path virtual records are
// passed over. Returns null if nothing matches or cls is not a class.
il_base_class* find_base_class_record(il_type* cls, il_type* base, il_base_class* path) {
  cls = skip_typerefs(cls);
  base = skip_typerefs(base);
  il_class_type_supplement* supp = cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
  for (il_base_class* b = supp ? supp->base_classes : nullptr; b; b = b->next) {
    if (skip_typerefs(b->base) != base) continue;
    if (!(b->base_flags & bcf_virtual) || b == path || (path && class_derives_from(b, path)))
      return b;
  }
  return nullptr;
}

// The record's base_class comes from the caller's base if given, else from the first record in the
// class's list that names the member's owner, else from a search along the path.
fe_symbol* make_member_projection(fe_symbol* m, il_type* cls, il_base_class* base,
                                  il_base_class* path, bool self) {
  fe_symbol* p = alloc_symbol(sk_projection, m->identifier, m->position);
  set_member_parent_class(p, nullptr, cls);
  if (symbol_class_supplement* cs = class_symbol_supplement(cls)) p->scope_number = cs->scope_number;
  if (self) p->flags2 |= sf2_member_projection;
  fe_symbol* target = m;
  // A projection of a projection points straight at the final target, so no chain of projections
  // builds up.
  if (m->kind == sk_projection) {
    target = symbol_target(m);
    if (m->extra & (pj_stands_for_member | pj_from_member_projection))
      p->extra |= pj_from_member_projection;
  }
  auto* rec = static_cast<symbol_projection_record*>(p->data);
  rec->target = target;
  if (base) {
    rec->base_class = base;
    return p;
  }
  il_type* owner = symbol_is_member(target) ? skip_typerefs(static_cast<il_type*>(target->parent))
                                            : nullptr;
  il_type* c = skip_typerefs(cls);
  il_class_type_supplement* supp = c && is_class_type(c) ? c->class_part.class_supplement : nullptr;
  if (!self) {
    il_base_class* first = nullptr;
    for (il_base_class* b = supp ? supp->base_classes : nullptr; b; b = b->next)
      if (skip_typerefs(b->base) == owner) {
        first = b;
        break;
      }
    // The owner is not among the bases, so the projection is returned with its target set but no
    // base record filled in.
    if (!first) return p;
    if (!(first->base_flags & bcf_virtual)) {
      rec->base_class = first;
      return p;
    }
  }
  // Reached for self projections and for a virtual first match, where the path decides which
  // record applies.
  rec->base_class = owner ? find_base_class_record(cls, owner, path) : nullptr;
  return p;
}

// Keeps one entry per identifier on the class's friend list: a single symbol, or a set once a
// second function of that name arrives. A function whose target is already recorded is not added
// again.
void record_friend_function(il_type* cls, fe_symbol* f) {
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  if (!cs) return;
  fe_symbol* ft = symbol_target(f);
  fe_symbol** link = &cs->friends;
  for (; *link; link = &(*link)->next_binding) {
    fe_symbol* x = *link;
    if (x->identifier != f->identifier) continue;
    if (x->kind == sk_overloaded_function) {
      for (fe_symbol* m = static_cast<fe_symbol*>(x->data); m; m = m->next_binding)
        if (symbol_target(m) == ft) return;
      fe_symbol* p = make_kind22_symbol(f->position, f, scope_stack_depth);
      p->next_binding = static_cast<fe_symbol*>(x->data);
      x->data = p;
      p->flags3 |= sf3_folded;
      return;
    }
    if (x == f || symbol_target(x) == ft) return;
    // x leaves the friend list before the set is pushed, since its next_binding becomes a set
    // link. With friends g, f1, h and a new f2, the list first becomes g, h and then set, g, h,
    // the set holding f2, f1.
    fe_symbol* p = make_kind22_symbol(f->position, f, scope_stack_depth);
    *link = x->next_binding;
    fe_symbol* o = alloc_symbol(sk_overloaded_function, p->identifier, x->position);
    o->scope_number = p->scope_number;
    x->next_binding = nullptr;
    p->next_binding = x;
    p->flags3 |= sf3_folded;
    x->flags3 |= sf3_folded;
    o->data = p;
    o->next_binding = cs->friends;
    cs->friends = o;
    return;
  }
  fe_symbol* p = make_kind22_symbol(f->position, f, scope_stack_depth);
  p->next_binding = cs->friends;
  cs->friends = p;
}

// Depth -1, or one above the stack top, leaves the projection's scope number as it was.
void set_projection_target(fe_symbol* source, int depth, fe_symbol* projection) {
  fe_symbol* target = symbol_target(source);
  if (projection->kind == sk_projection)
    static_cast<symbol_projection_record*>(projection->data)->target = target;
  else
    projection->data = target;
  if (depth != -1 && depth <= scope_stack_depth) projection->scope_number = scope_stack[depth].number;
}

// The trace is pushed on the identifier's third chain unless the locator is in error; then it
// stays unbound but still joins the file scope's list.
fe_symbol* declare_extern_symbol(int kind, name_locator* L) {
  fe_symbol* s = alloc_symbol(static_cast<symbol_kind>(kind), L->identifier, L->position);
  s->scope_number = extern_scope_number;
  if (L->state_flags & nls_in_error) {
    s->flags1 |= sf1_not_bound;
  } else {
    s->next_binding = L->identifier->third_chain;
    L->identifier->third_chain = s;
  }
  if (lookup_in_cplusplus()) {
    il_namespace* ns = nullptr;
    // A namespace qualifier wins; otherwise the innermost open namespace is the parent. Depth 0 is
    // not examined, so ns stays null at file scope.
    if (!(L->name_flags & lnf_class_qualified) && L->qualifier)
      ns = static_cast<il_namespace*>(L->qualifier);
    else if (scope_stack_depth > 0)
      for (int d = scope_stack_depth; d > 0 && !ns; --d)
        if (scope_stack[d].namespace_entity) ns = scope_stack[d].namespace_entity;
    set_parent_namespace(ns, nullptr, s);
  }
  if (scope_stack_depth >= 0) {
    // The trace joins the file scope's list but keeps its own scope number.
    bool bound = !(s->flags1 & sf1_not_bound);
    // The flag is off only during set_symbol_scope and is restored afterwards for a trace in
    // error.
    s->flags1 &= static_cast<uint8_t>(~sf1_not_bound);
    set_symbol_scope(0, s);
    if (!bound) s->flags1 |= sf1_not_bound;
    s->scope_number = extern_scope_number;
  }
  return s;
}

void enter_symbol_in_current_scope(fe_symbol* s) {
  enter_symbol_in_scope(s, scope_stack_depth, false);
}

void enter_symbol_with_locator_name(name_locator* L, fe_symbol* s) {
  s->identifier = L->identifier;
  enter_symbol_at_depth(declaration_scope_depth, s);
}

// Starting from the address of owner->data lets the first member be removed like the others. A
// symbol not in the list is left untouched.
void unlink_symbol_from_list(fe_symbol* owner, fe_symbol* s) {
  for (fe_symbol** link = reinterpret_cast<fe_symbol**>(&owner->data); *link;
       link = &(*link)->next_binding)
    if (*link == s) {
      *link = s->next_binding;
      s->next_binding = nullptr;
      return;
    }
}

// Only active directives made in the given scope count, and the scope must be on the stack.
bool using_directive_names_namespace(const fe_symbol* s, const il_scope* scope) {
  il_namespace* ns = enclosing_namespace_of_symbol(s);
  for (int d = scope_stack_depth; d >= 0; --d) {
    if (scope_stack[d].scope != scope) continue;
    for (using_directive_record* r = scope_stack[d].using_directives; r; r = r->next_made)
      if ((r->flags & udf_active) && r->nominated == skip_namespace_aliases(ns)) return true;
  }
  return false;
}

// Follows lookup_parent rather than stack order and looks only at file and namespace scopes, so
// directives in block scopes are ignored. Outside GNU C++ mode the answer is false.
bool namespace_used_in_enclosing_scope(const fe_symbol* s) {
  if (!fe_settings.gnu_cpp_mode) return false;
  for (int d = lookup_start_depth; d >= 0; d = scope_stack[d].lookup_parent) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind == sck_file || e.kind == sck_namespace || e.kind == sck_namespace_extension) {
      for (using_directive_record* r = e.using_directives; r; r = r->next_made)
        if ((r->flags & udf_active) && r->nominated == skip_namespace_aliases(enclosing_namespace_of_symbol(s)))
          return true;
    }
    if (e.lookup_parent < 0) break;
  }
  return false;
}

// True if at least one routine has both bits of 0x18 clear; for a set one such member is enough.
// Symbols that lead to no routine do not count.
bool has_unmarked_routine(const fe_symbol* s) {
  if (!s) return false;
  auto unmarked = [](const fe_symbol* r) {
    const fe_symbol* t = symbol_target(const_cast<fe_symbol*>(r));
    if (!t || (t->kind != sk_routine && t->kind != sk_member_function) || !t->data) return false;
    const auto* routine = static_cast<const il_routine*>(t->data);
    return !(routine->routine_flags[0] & 0x18);
  };
  if (s->kind == sk_overloaded_function) {
    for (const fe_symbol* m = static_cast<const fe_symbol*>(s->data); m; m = m->next_binding)
      if (unmarked(m)) return true;
    return false;
  }
  return unmarked(s);
}
