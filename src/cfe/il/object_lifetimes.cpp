/*
 * Builds the tree of object lifetimes while code is made and keeps each lifetime's initializations
 * newest first. Pushing links a lifetime under current_object_lifetime and notes the parent's
 * newest initialization at that moment; popping drops an empty one and hands its children to the
 * parent. Initializations reach a lifetime through find_enclosing_object_lifetime and leave it
 * through unlink_init_from_object_lifetime, which keeps the noted references valid. Separately,
 * routine moves are collected for one scope at a time, with placeholders marking the new places,
 * and carried out together by flush_routine_moves.
 */
#include "cfe/il/object_lifetimes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_traverse.h"
#include "cfe/lower/lowering.h"
#include "cfe/names/scope_stack.h"

il_object_lifetime* current_object_lifetime;
// Placeholders are recognized by the address of this array, not by its text, so no real routine
// can be taken for one.
const char routine_move_placeholder_name[] = "<routine move placeholder>";

namespace {

constexpr int move_buffer_size = 100;

struct routine_move {
  il_routine* routine;
  il_routine* placeholder;
  // The routine's source position when the move was added; the flush sorts by it.
  uint32_t seq;
};

// Per unit.
struct routine_move_state {
  routine_move* moves;         // move_buffer_size records, made on first use
  il_routine** placeholders;   // one reusable placeholder per slot
  // The one scope that all pending moves belong to; null when none is pending.
  il_scope* scope;
  int count;
};
routine_move_state move_state;


// Such a lifetime knows its parent but is not in the parent's list of children, so pushing and
// popping treat it apart.
bool owned_by_function_scope(const il_object_lifetime* l) {
  return l->owner_kind == iek_scope && l->owner &&
         static_cast<const il_scope*>(l->owner)->kind == sck_function;
}

// The slot of an owner that refers back to its lifetime.
il_object_lifetime** owner_slot(void* owner, il_entry_kind kind, object_lifetime_kind lk) {
  // A scope has two slots, so the lifetime's kind decides between them. Null means that the owner
  // has no slot to keep in step.
  if (!owner) return nullptr;
  switch (kind) {
    case iek_expr_node: return &static_cast<il_expr_node*>(owner)->object_lifetime.lifetime;
    case iek_try_supplement: return &static_cast<il_try_supplement*>(owner)->lifetime;
    case iek_local_static_variable_init:
      return &static_cast<il_local_static_variable_init*>(owner)->lifetime;
    case iek_block: return &static_cast<il_block*>(owner)->lifetime;
    case iek_dynamic_init: return &static_cast<il_dynamic_init*>(owner)->lifetime_2;
    case iek_scope: {
      auto* s = static_cast<il_scope*>(owner);
      return lk == OLK_FUNCTION_STATIC ? &s->local_static_lifetime : &s->lifetime;
    }
    default: return nullptr;
  }
}

// The record must be unlinked and detached before this, since all its links are wiped. It goes to
// the free list of the region it lives in, so that a function's record is never reused for
// file-scope data.
void free_lifetime(il_object_lifetime* l) {
  std::memset(l, 0, sizeof *l);
  il_object_lifetime** list = nullptr;
  if (il_in_file_scope_region(l))
    list = &file_level_lifetime_free_list;
  else if (function_level_lifetime_free_list)
    list = function_level_lifetime_free_list;
  if (!list) return;
  l->next_sibling = *list;
  *list = l;
}

// Does nothing when the child is not listed, as with a function body's lifetime. The child's
// parent pointer is left for the caller to clear.
void unlink_child(il_object_lifetime* parent, il_object_lifetime* child) {
  if (!parent) return;
  for (il_object_lifetime** link = &parent->children; *link; link = &(*link)->next_sibling) {
    if (*link == child) {
      *link = child->next_sibling;
      child->next_sibling = nullptr;
      return;
    }
  }
}

bool has_destroy_in_place_child(const il_object_lifetime* l) {
  for (const il_object_lifetime* c = l->children; c; c = c->next_sibling)
    for (const il_dynamic_init* d = c->dynamic_inits; d; d = d->next_in_lifetime)
      if (d->init_flags[0] & dif0_destroy_in_place) return true;
  return false;
}

bool holds_destroy_in_place(const il_object_lifetime* l) {
  for (const il_dynamic_init* d = l ? l->dynamic_inits : nullptr; d; d = d->next_in_lifetime)
    if (d->init_flags[0] & dif0_destroy_in_place) return true;
  return false;
}

// Strictly below: a lifetime does not lie below itself, and null lies below nothing.
bool lies_below(const il_object_lifetime* l, const il_object_lifetime* ancestor) {
  for (const il_object_lifetime* p = l ? l->parent : nullptr; p; p = p->parent)
    if (p == ancestor) return true;
  return false;
}

void drop_lifetimes_hook(il_expr_node* e, traversal_control*) {
  if (e->kind == enk_object_lifetime && e->object_lifetime.lifetime) {
    il_object_lifetime* l = e->object_lifetime.lifetime;
    // Unlinking comes first: clearing the tree follows sibling links and wipes the parent pointer
    // that the unlinking needs.
    remove_lifetime_from_parent(l);
    clear_object_lifetime_tree(l);
  } else if (e->kind == enk_temp_init && e->dynamic_init && e->dynamic_init->lifetime) {
    unlink_init_from_object_lifetime(e->dynamic_init);
  }
}

}  // namespace

il_object_lifetime* file_scope_root_lifetime() {
  il_scope* file = file_scope_il_scope;
  if (!file) return nullptr;
  if (!file->lifetime) {
    int saved = 0;
    // The root outlives any function, so it is made in the file scope's region even when the first
    // request comes from inside a function.
    switch_to_file_scope_region(&saved);
    il_object_lifetime* l = make_object_lifetime(OLK_GLOBAL_STATIC);
    restore_region(saved);
    attach_object_lifetime(file, l, iek_scope);
  }
  return file->lifetime;
}

il_object_lifetime* push_object_lifetime(il_object_lifetime* existing, void* owner,
                                         il_entry_kind owner_kind, object_lifetime_kind kind) {
  // An existing lifetime keeps its own kind; the kind passed in is used only for a new one.
  il_object_lifetime* l = existing ? existing : make_object_lifetime(kind);
  if (l->lifetime_kind != OLK_GLOBAL_STATIC) {
    il_object_lifetime* parent = current_object_lifetime;
    l->parent = parent;
    // Marks the point in the parent's sequence where this lifetime opens. If the parent has
    // registered A and then B, its list is B, A and the reference is B; objects registered later
    // come in front of it.
    l->dynamic_init_ref = parent ? parent->dynamic_inits : nullptr;
    bool body = owner_kind == iek_scope && owner &&
                static_cast<il_scope*>(owner)->kind == sck_function;
    if (parent && !body) {
      l->next_sibling = parent->children;
      parent->children = l;
    }
    if (parent && l->lifetime_kind == OLK_BLOCK_AFTER_LABEL) parent->flags |= olf_has_label_child;
  }
  if (owner) attach_object_lifetime(owner, l, owner_kind);
  current_object_lifetime = l;
  return l;
}

il_object_lifetime* push_new_object_lifetime(object_lifetime_kind kind, void* owner,
                                             il_entry_kind owner_kind) {
  return push_object_lifetime(nullptr, owner, owner_kind, kind);
}

void attach_object_lifetime(void* owner, il_object_lifetime* l, il_entry_kind owner_kind) {
  l->owner = owner;
  l->owner_kind = owner_kind;
  // A label's lifetime records its owner but does not take the slot, which would displace the
  // lifetime already kept there.
  if (l->lifetime_kind == OLK_BLOCK_AFTER_LABEL) return;
  if (il_object_lifetime** slot = owner_slot(owner, owner_kind, l->lifetime_kind)) *slot = l;
}

void detach_object_lifetime(il_object_lifetime* l) {
  if (l->lifetime_kind != OLK_BLOCK_AFTER_LABEL) {
    il_object_lifetime** slot = owner_slot(l->owner, l->owner_kind, l->lifetime_kind);
    // The slot may have been given to another lifetime since, so it is cleared only while it still
    // refers to this one.
    if (slot && *slot == l) *slot = nullptr;
  }
  l->owner = nullptr;
  l->owner_kind = iek_none;
}

// Empty means that popping may discard the lifetime and move its children up, so some lifetimes
// without initializations still count as in use.
bool object_lifetime_is_empty(const il_object_lifetime* l) {
  if (l->dynamic_inits) return false;
  switch (l->lifetime_kind) {
    case OLK_GLOBAL_STATIC:
      // A kept function body is not among the children; only the flag tells that it hangs below
      // this root.
      return !l->children && !(l->flags & olf_body_kept);
    case OLK_BLOCK:
      if (l->owner_kind == iek_scope && l->owner) {
        auto* s = static_cast<const il_scope*>(l->owner);
        if (s->kind == sck_block && s->associated_entity) return false;
        if (l->parent && l->parent->lifetime_kind == OLK_EXPR_TEMPORARY &&
            (l->flags & olf_keep_under_temporary))
          return false;
        if (!l->children) return true;
        if (s->kind == sck_function) return false;
      } else if (l->owner_kind == iek_local_static_variable_init && fe_settings.sw[opt_exceptions]) {
        return false;
      }
      // With children left, the block can go only if none of them depends on it: no label lifetime
      // and no object destroyed in place directly below.
      if (l->flags & olf_has_label_child) return false;
      return !has_destroy_in_place_child(l);
    case OLK_BLOCK_AFTER_LABEL:
      if (has_destroy_in_place_child(l)) return false;
      if (fe_settings.sw[opt_long_lifetime_temps] && holds_destroy_in_place(l->parent))
        return false;
      return true;
    case OLK_EXPR_TEMPORARY:
      return true;
    default:
      // Other kinds, OLK_FUNCTION_STATIC among them, are kept even with nothing registered.
      return false;
  }
}

// The parent and the body test are read before anything is detached, because freeing wipes the
// record.
bool pop_object_lifetime() {
  il_object_lifetime* l = current_object_lifetime;
  if (!l) return false;
  il_object_lifetime* parent = l->parent;
  current_object_lifetime = parent;
  bool body = owned_by_function_scope(l);
  if (!object_lifetime_is_empty(l)) {
    if (body && parent) parent->flags |= olf_body_kept;
    return true;
  }
  if (!body && parent) {
    // Its children take its place in the parent's list.
    il_object_lifetime** link = &parent->children;
    while (*link && *link != l) link = &(*link)->next_sibling;
    if (*link == l) {
      il_object_lifetime* after = l->next_sibling;
      il_object_lifetime* child = l->children;
      if (!child) {
        *link = after;
      } else {
        *link = child;
        // With a parent list X, L, Y and L's children C1, C2, the result is X, C1, C2, Y. L had no
        // initializations of its own, so the children take over L's point in the parent's
        // sequence.
        for (;;) {
          child->parent = parent;
          child->dynamic_init_ref = l->dynamic_init_ref;
          if (!child->next_sibling) break;
          child = child->next_sibling;
        }
        child->next_sibling = after;
      }
    }
    // If the dropped lifetime had a label child itself, that child has just moved up to the
    // parent, whose flag must then stay.
    if (l->lifetime_kind == OLK_BLOCK_AFTER_LABEL && !(l->flags & olf_has_label_child))
      parent->flags &= ~olf_has_label_child;
  }
  l->parent = nullptr;
  l->children = nullptr;
  l->next_sibling = nullptr;
  // Detaching needs the owner fields, so it has to come before the record is freed.
  detach_object_lifetime(l);
  free_lifetime(l);
  return false;
}

// The search starts with the given lifetime itself and yields null when no block encloses it.
il_object_lifetime* nearest_block_lifetime(il_object_lifetime* l) {
  while (l && l->lifetime_kind != OLK_BLOCK && l->lifetime_kind != OLK_BLOCK_AFTER_LABEL)
    l = l->parent;
  return l;
}

// The direct link wins; otherwise the lifetime is taken from a lifetime node at the top of the
// initialization's expression.
il_object_lifetime* lifetime_of_init(il_dynamic_init* d) {
  if (d->lifetime_2) return d->lifetime_2;
  if ((d->init_kind == dik_expression || d->init_kind == dik_expression_4) && d->value) {
    auto* e = static_cast<il_expr_node*>(d->value);
    if (e->kind == enk_object_lifetime) return e->object_lifetime.lifetime;
  }
  return nullptr;
}

// Pushes at the front, which keeps the list newest first. The initialization must not be in
// another list, as its link is overwritten.
void register_init_in_lifetime(il_object_lifetime* l, il_dynamic_init* d) {
  d->next_in_lifetime = l->dynamic_inits;
  l->dynamic_inits = d;
  d->lifetime = l;
}

// The end of the list is the oldest position, so the initialization ranks as registered before all
// others there.
void append_init_to_lifetime(il_object_lifetime* l, il_dynamic_init* d) {
  il_dynamic_init** link = &l->dynamic_inits;
  while (*link) link = &(*link)->next_in_lifetime;
  *link = d;
  d->next_in_lifetime = nullptr;
  d->lifetime = l;
}

// In a newest-first list, standing behind the existing one means ranking as registered just before
// it.
void insert_init_after(il_dynamic_init* added, il_dynamic_init* existing) {
  added->next_in_lifetime = existing->next_in_lifetime;
  existing->next_in_lifetime = added;
  added->lifetime = existing->lifetime;
}

void find_enclosing_object_lifetime(il_dynamic_init* d, bool static_lifetime, bool block_only) {
  // Without a routine or the destructible mark there is nothing to register.
  if (!d->routine && !(d->init_flags[1] & dif1_destructible)) return;
  // Inside a template nothing is registered, except during lowering.
  if (!lowering_in_progress && template_scope_depth >= 0) return;
  il_object_lifetime* target;
  if (static_lifetime) {
    il_scope* fs = current_function_scope;
    if (fs) {
      // A function's lifetime for local statics is made on first need and hangs on the scope, not
      // in the tree of the current lifetime.
      if (!fs->local_static_lifetime) {
        il_object_lifetime* l = make_object_lifetime(OLK_FUNCTION_STATIC);
        attach_object_lifetime(fs, l, iek_scope);
      }
      target = fs->local_static_lifetime;
    } else {
      target = file_scope_root_lifetime();
    }
  } else {
    target = block_only ? nearest_block_lifetime(current_object_lifetime) : current_object_lifetime;
  }
  if (!target) return;
  il_object_lifetime* own = d->lifetime_2;
  // The initialization's own lifetime may be nested deeper. From target, C, own, the loop picks C,
  // the one directly under the target; if C has initializations, C and d are tied to each other,
  // so that d stands for C in the target's list.
  if (own && lies_below(own, target)) {
    il_object_lifetime* child = own;
    while (child->parent && child->parent != target) child = child->parent;
    if (child->dynamic_inits) {
      child->dynamic_init_ref = d;
      d->init_flags[1] |= dif1_owns_lifetime;
      d->lifetime_2 = child;
    }
  }
  register_init_in_lifetime(target, d);
}

void mark_dynamic_init_destructible(il_dynamic_init* d, bool register_it) {
  // The initialization referred to goes first, so it ends up behind this one in the newest-first
  // list.
  if (d->dynamic_init_ref) mark_dynamic_init_destructible(d->dynamic_init_ref, register_it);
  if (!d->routine) return;
  d->init_flags[1] |= dif1_destructible;
  if (register_it) find_enclosing_object_lifetime(d, false, false);
}

void reregister_init_chain(il_dynamic_init* d) {
  // Last first: each is pushed at the front, so the order is kept.
  std::vector<il_dynamic_init*> chain;
  // The chain is copied because registering overwrites the links it runs through.
  for (; d; d = d->next_in_lifetime) chain.push_back(d);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->next_in_lifetime = nullptr;
    (*it)->lifetime = nullptr;
    find_enclosing_object_lifetime(*it, false, false);
  }
}

void reregister_lifetime_inits(il_object_lifetime* l) {
  il_dynamic_init* chain = l->dynamic_inits;
  // The list is emptied first: the current lifetime may be this very one, and pushing onto the old
  // chain would make it circular.
  l->dynamic_inits = nullptr;
  reregister_init_chain(chain);
}

// Moves the lifetime to the front of the current one's children, as if it had just been pushed.
// With no current lifetime it stays without a parent.
void reparent_lifetime(il_object_lifetime* l) {
  remove_lifetime_from_parent(l);
  il_object_lifetime* parent = current_object_lifetime;
  l->parent = parent;
  if (!parent) return;
  l->dynamic_init_ref = parent->dynamic_inits;
  l->next_sibling = parent->children;
  parent->children = l;
}

void unlink_init_from_object_lifetime(il_dynamic_init* d) {
  il_object_lifetime* l = d->lifetime;
  if (l) {
    il_dynamic_init** link = &l->dynamic_inits;
    while (*link && *link != d) link = &(*link)->next_in_lifetime;
    if (*link == d) *link = d->next_in_lifetime;
    // The last initialization is gone, so the one that owned this lifetime gives it up, undoing
    // the tie made in find_enclosing_object_lifetime.
    if (!l->dynamic_inits) {
      il_dynamic_init* insertion = l->dynamic_init_ref;
      if (insertion && insertion->lifetime_2 == l &&
          (insertion->init_flags[1] & dif1_owns_lifetime)) {
        insertion->init_flags[1] &= ~dif1_owns_lifetime;
        insertion->lifetime_2 = nullptr;
        l->dynamic_init_ref = insertion->next_in_lifetime;
      }
    }
    // Children that opened at d now refer to the next older one: with C, B, A and B removed, a
    // reference to B becomes A. This must precede the clearing of d's link.
    for (il_object_lifetime* c = l->children; c; c = c->next_sibling)
      if (c->dynamic_init_ref == d) c->dynamic_init_ref = d->next_in_lifetime;
  }
  d->lifetime = nullptr;
  d->next_in_lifetime = nullptr;
  release_cleanup_record(d);
}

void remove_lifetime_from_parent(il_object_lifetime* l) {
  unlink_child(l->parent, l);
  l->parent = nullptr;
}

// The lifetime must already be out of its parent's list, or its later siblings would be cleared
// too. Initializations are released from their lifetimes, not freed.
void clear_object_lifetime_tree(il_object_lifetime* l) {
  // Iterative: children are taken off one level at a time.
  il_object_lifetime* pending = l;
  while (pending) {
    il_object_lifetime* node = pending;
    pending = node->next_sibling;
    for (il_dynamic_init* d = node->dynamic_inits; d;) {
      il_dynamic_init* next = d->next_in_lifetime;
      d->lifetime = nullptr;
      d->next_in_lifetime = nullptr;
      d = next;
    }
    node->dynamic_inits = nullptr;
    il_object_lifetime* child = node->children;
    node->children = nullptr;
    node->next_sibling = nullptr;
    node->parent = nullptr;
    if (child) {
      // The children go in front of the pending nodes, linked through next_sibling, so neither
      // recursion nor extra storage is needed.
      il_object_lifetime* last = child;
      while (last->next_sibling) last = last->next_sibling;
      last->next_sibling = pending;
      pending = child;
    }
    if (node == l) l->next_sibling = nullptr;
  }
}

void remove_expr_lifetimes(il_expr_node* expr) {
  traversal_control b;
  clear_traversal_control(&b);
  b.expr_pre_hook = drop_lifetimes_hook;
  traverse_expr(expr, &b);
}

// --- Routine moves -------------------------------------------------------------------------

void add_routine_move(il_routine* r) {
  // Puts a placeholder at the end of the list and leaves the routine where it is until the flush.
  // A routine that is already last needs no move.
  il_scope* scope = r->header.parent_scope;
  if (!scope) return;
  il_routine* last = scope->routines;
  while (last && last->next) last = last->next;
  if (last == r) return;
  // A batch covers one scope only. The flush reorders that list, so the last routine has to be
  // looked up again.
  if (move_state.count == move_buffer_size || (move_state.count && move_state.scope != scope)) {
    flush_routine_moves();
    last = scope->routines;
    while (last && last->next) last = last->next;
    if (last == r) return;
  }
  if (!move_state.moves) {
    int saved = 0;
    switch_to_file_scope_region(&saved);
    move_state.moves = static_cast<routine_move*>(
        alloc_in_region(sizeof(routine_move) * move_buffer_size, file_scope_region));
    move_state.placeholders = static_cast<il_routine**>(
        alloc_in_region(sizeof(il_routine*) * move_buffer_size, file_scope_region));
    restore_region(saved);
  }
  int slot = move_state.count++;
  il_routine*& placeholder = move_state.placeholders[slot];
  // Placeholders are kept per slot and used again by later batches.
  if (!placeholder) {
    placeholder = make_routine();
    placeholder->header.name = const_cast<char*>(routine_move_placeholder_name);
  }
  placeholder->type = r->type;
  placeholder->header.parent_scope = scope;
  placeholder->next = nullptr;
  if (last)
    last->next = placeholder;
  else
    scope->routines = placeholder;
  move_state.scope = scope;
  move_state.moves[slot] = {r, placeholder, r->header.position.seq};
}

void flush_routine_moves() {
  if (!move_state.count) return;
  il_scope* scope = move_state.scope;
  routine_move* moves = move_state.moves;
  int n = move_state.count;
  // Sorted by falling position and walked from the end, so the routines are taken in source order:
  // 30, 10, 20 becomes 30, 20, 10 and is visited as 10, 20, 30. Each search can then usually go on
  // from the last one.
  std::stable_sort(moves, moves + n,
                   [](const routine_move& a, const routine_move& b) { return a.seq > b.seq; });
  il_routine** start = &scope->routines;
  for (int k = n - 1; k >= 0; --k) {
    il_routine* r = moves[k].routine;
    // Find r from where the previous search stopped, wrapping to the head.
    il_routine** link = start;
    while (*link && *link != r) link = &(*link)->next;
    if (!*link) {
      link = &scope->routines;
      while (*link && *link != r) link = &(*link)->next;
    }
    // A routine no longer in the list is skipped; its placeholder is still removed below.
    if (!*link) continue;
    *link = r->next;
    start = link;
    il_routine* placeholder = moves[k].placeholder;
    // Each routine goes right behind its own placeholder, so the final order is that of the
    // add_routine_move calls, whatever order the routines are visited in.
    r->next = placeholder->next;
    placeholder->next = r;
  }
  // Placeholders can go only now, since each one marks a place until its routine has been put
  // there.
  for (il_routine** link = &scope->routines; *link;) {
    if ((*link)->header.name == routine_move_placeholder_name)
      *link = (*link)->next;
    else
      link = &(*link)->next;
  }
  move_state.count = 0;
  move_state.scope = nullptr;
}

void register_object_lifetime_state() {
  register_tu_variable(sizeof current_object_lifetime, &current_object_lifetime, TU_SLOT_NONE);
  register_tu_variable(sizeof move_state, &move_state, TU_SLOT_NONE);
}

void reset_object_lifetime_state() {
  current_object_lifetime = nullptr;
  // Drops the array pointers as well, so the next unit allocates its own arrays and placeholders.
  move_state = routine_move_state{};
}
