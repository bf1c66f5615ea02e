/*
 * Keeps each using-directive as a record linked into two lists of the scope stack: one in the
 * entry that made it, one in the entry where the nominated names are to appear. Separate copies,
 * chained through next_in_namespace, stay with the namespace or the file scope, so that a reopened
 * scope can have its directives rebuilt from them. Inline namespaces go through the same records,
 * flagged udf_inline. Dropping an entry's directives needs the target entries still on the stack,
 * because the records are unlinked from there.
 */
#include "cfe/names/using_directives.h"

#include <algorithm>


#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"

using_directive_record* file_scope_using_directives;

// Aliases are followed first because the supplement hangs off the symbol of the namespace itself.
// The result is also null for a namespace without a symbol, so callers test it before use.
symbol_namespace_supplement* namespace_supplement(const il_namespace* ns) {
  ns = skip_namespace_aliases(const_cast<il_namespace*>(ns));
  if (!ns || !ns->header.symbol) return nullptr;
  return static_cast<symbol_namespace_supplement*>(ns->header.symbol->supplement);
}

// A parent scope of any kind other than sck_namespace gives null, which callers read as the global
// namespace.
il_namespace* enclosing_namespace_of(const il_namespace* ns) {
  if (!ns) return nullptr;
  const il_scope* parent = ns->header.parent_scope;
  if (!parent || parent->kind != sck_namespace) return nullptr;
  return static_cast<il_namespace*>(parent->associated_entity);
}

// Climbs from the target and then reverses. With current A and target A::B::C it pushes C, then B,
// stops at A and returns B, C. A null current is met when the climb runs out, and a target equal
// to current succeeds with an empty list.
bool namespaces_below(il_namespace* current, il_namespace* target, std::vector<il_namespace*>* chain) {
  chain->clear();
  il_namespace* n = target ? skip_namespace_aliases(target) : nullptr;
  for (int guard = 0; n && n != current && guard < 100000; ++guard) {
    chain->push_back(n);
    n = enclosing_namespace_of(n);
  }
  if (n != current) {
    chain->clear();
    return false;
  }
  std::reverse(chain->begin(), chain->end());
  return true;
}

bool namespace_encloses(const il_namespace* outer, const il_namespace* ns) {
  if (!outer) return true;
  // The test comes before the step outwards, so a namespace encloses itself. Entities are compared
  // by address and aliases are not followed here.
  for (int i = 0; ns && i < 100000; ++i, ns = enclosing_namespace_of(ns))
    if (ns == outer) return true;
  return false;
}

bool namespace_is_inline(const il_namespace* ns) {
  symbol_namespace_supplement* supp = namespace_supplement(ns);
  return supp && (supp->ns_flags & nsf_inline);
}

namespace {

using_directive_record* alloc_record() {
  return static_cast<using_directive_record*>(alloc_in_region(sizeof(using_directive_record), 0));
}

// The namespace a scope entry stands for (null: the global namespace, or no
// namespace scope).
il_namespace* entry_namespace(const scope_stack_entry& e) {
  switch (e.kind) {
    case sck_namespace:
    case sck_namespace_extension:
    case sck_namespace_reactivation:
      return e.namespace_entity;
    default:
      return nullptr;
  }
}

bool is_namespace_level(const scope_stack_entry& e) {
  return e.kind == sck_file || e.kind == sck_namespace || e.kind == sck_namespace_extension ||
         e.kind == sck_namespace_reactivation;
}

// The nearest entry, from the depth outwards, whose namespace encloses the
// nominated one.
int target_depth_for(int depth, const il_namespace* nominated) {
  // Follows lookup_parent rather than counting depths down. With the file at 0, A at 1, A::B at 2
  // and a function at 3, a directive in the function for A::C skips 3, fails at 2 and returns 1.
  // The file entry has a null namespace, which encloses everything, so the search ends there at
  // the latest.
  for (int d = depth; d >= 0; d = scope_stack[d].lookup_parent) {
    const scope_stack_entry& e = scope_stack[d];
    if (!is_namespace_level(e)) continue;
    if (namespace_encloses(entry_namespace(e), nominated)) return d;
    if (e.lookup_parent < 0) break;
  }
  return 0;
}

void link_to_target(using_directive_record* r) {
  scope_stack_entry& t = scope_stack[r->target_depth];
  // Appends at the tail, so the target entry keeps its directives in the order they were linked.
  using_directive_record** link = &t.using_targets;
  while (*link) link = &(*link)->next_target;
  r->next_target = nullptr;
  *link = r;
}

}  // namespace

using_directive_record* add_using_directive_to_scope(int depth, il_namespace* nominated,
                                                     uint8_t extra_flags) {
  nominated = skip_namespace_aliases(nominated);
  scope_stack_entry& e = scope_stack[depth];
  using_directive_record* r = alloc_record();
  r->nominated = nominated;
  r->made_depth = depth;
  r->target_depth = target_depth_for(depth, nominated);
  r->flags = static_cast<uint8_t>(udf_active | extra_flags);
  using_directive_record** link = &e.using_directives;
  while (*link) link = &(*link)->next_made;
  *link = r;
  link_to_target(r);
  // The innermost open entry is flagged too, since it need not be the one at the given depth.
  set_scope_flag(scope_stack[scope_stack_depth], sfl_full_walk);
  set_scope_flag(e, sfl_full_walk);
  // A directive in a namespace is a property of the namespace as well.
  if (il_namespace* ns = entry_namespace(e)) {
    if (symbol_namespace_supplement* supp = namespace_supplement(ns)) {
      // The namespace gets its own copy because the links of r belong to the stack entries, while
      // this list has to last after the scope is popped.
      using_directive_record* nr = alloc_record();
      *nr = *r;
      nr->next_made = nr->next_target = nullptr;
      if (supp->using_directives_tail)
        supp->using_directives_tail->next_in_namespace = nr;
      else
        supp->using_directives = nr;
      supp->using_directives_tail = nr;
    }
  } else if (e.kind == sck_file) {
    // Directives of the file scope are kept with it for later reopening.
    using_directive_record* nr = alloc_record();
    *nr = *r;
    nr->next_made = nr->next_target = nr->next_in_namespace = nullptr;
    using_directive_record** tail = &file_scope_using_directives;
    while (*tail) tail = &(*tail)->next_in_namespace;
    *tail = nr;
  }
  return r;
}

using_directive_record* alloc_using_directive_record() { return alloc_record(); }

void note_inline_namespace(il_namespace* inline_ns) {
  symbol_namespace_supplement* own = namespace_supplement(inline_ns);
  if (own) own->ns_flags |= nsf_inline;
  il_namespace* outer = enclosing_namespace_of(inline_ns);
  symbol_namespace_supplement* supp = namespace_supplement(outer);
  using_directive_record* r = alloc_record();
  r->nominated = inline_ns;
  r->flags = udf_active | udf_inline;
  // This record belongs to a namespace or file list and to no stack entry, hence the depths of -1;
  // the copy made for an open scope below gets real ones.
  r->made_depth = r->target_depth = -1;
  if (supp) {
    if (supp->using_directives_tail)
      supp->using_directives_tail->next_in_namespace = r;
    else
      supp->using_directives = r;
    supp->using_directives_tail = r;
    symbol_list_node* n = alloc_symbol_list_node();
    n->symbol = inline_ns->header.symbol;
    // Prepended, so the inline member noted last comes first, unlike the directive lists, which
    // grow at the tail.
    n->next = supp->inline_members;
    supp->inline_members = n;
  } else {
    using_directive_record** tail = &file_scope_using_directives;
    while (*tail) tail = &(*tail)->next_in_namespace;
    *tail = r;
  }
  // Open scopes of the enclosing namespace see the inline one's members.
  for (int d = scope_stack_depth; d >= 0; --d) {
    scope_stack_entry& e = scope_stack[d];
    if (!is_namespace_level(e) || entry_namespace(e) != skip_namespace_aliases(outer)) continue;
    using_directive_record* sr = alloc_record();
    *sr = *r;
    sr->next_made = sr->next_target = sr->next_in_namespace = nullptr;
    // Made and target depth are the same entry: the names appear directly in the enclosing
    // namespace. The search runs from the innermost entry outwards and stops after the first
    // match.
    sr->made_depth = sr->target_depth = d;
    using_directive_record** link = &e.using_directives;
    while (*link) link = &(*link)->next_made;
    *link = sr;
    link_to_target(sr);
    set_scope_flag(e, sfl_full_walk);
    set_scope_flag(scope_stack[scope_stack_depth], sfl_full_walk);
    break;
  }
}

void drop_using_directives_of_entry(int depth) {
  scope_stack_entry& e = scope_stack[depth];
  for (using_directive_record* r = e.using_directives; r; r = r->next_made) {
    // Skips depths that are not on the stack at present, which must not be used as an index.
    if (r->target_depth < 0 || r->target_depth > scope_stack_depth) continue;
    // A target is often an outer entry that stays open after this one pops, and it would otherwise
    // go on consulting the directive. Only next_target links change, so the walk along next_made
    // is undisturbed.
    using_directive_record** link = &scope_stack[r->target_depth].using_targets;
    while (*link && *link != r) link = &(*link)->next_target;
    if (*link) *link = r->next_target;
  }
  e.using_directives = nullptr;
  e.using_targets = nullptr;
}

// Unlike add_using_directive_to_scope, this links copies into the stack only and leaves the stored
// list as it was, so reopening a scope repeatedly does not lengthen that list.
void apply_namespace_using_directives(int depth, il_namespace* ns) {
  const using_directive_record* list =
      ns ? (namespace_supplement(ns) ? namespace_supplement(ns)->using_directives : nullptr)
         : file_scope_using_directives;
  scope_stack_entry& e = scope_stack[depth];
  for (const using_directive_record* src = list; src; src = src->next_in_namespace) {
    using_directive_record* r = alloc_record();
    *r = *src;
    r->next_made = r->next_target = r->next_in_namespace = nullptr;
    r->made_depth = depth;
    // The stored depths describe the stack at the time of recording, so the target is worked out
    // afresh. Reopened at depth 2, an inline record targets 2 itself, while an ordinary one may
    // land further out, at 1 or 0.
    r->target_depth = (src->flags & udf_inline) ? depth : target_depth_for(depth, src->nominated);
    using_directive_record** link = &e.using_directives;
    while (*link) link = &(*link)->next_made;
    *link = r;
    link_to_target(r);
    set_scope_flag(e, sfl_full_walk);
  }
}
