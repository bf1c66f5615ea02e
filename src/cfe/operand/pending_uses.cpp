/*
 * Records the uses of symbols met in an expression and delays marking them until it is settled how
 * each is used. A record can sit on two chains at once: queue_next links the global queue,
 * operand_next the uses of one operand. While it waits, its flags can be changed or withdrawn
 * through the operand's chain. Committing passes the use to mark_symbol_use_by_kind, or to the
 * innermost open hold, which decides when it closes whether its uses were evaluated. Freed records
 * are linked through queue_next and handed out again, so a record must leave the queue before it
 * is freed.
 */
#include "cfe/operand/pending_uses.h"

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/symbols.h"
#include "cfe/names/use_marking.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_modes.h"

pending_use* pending_use_queue = nullptr;
// The last record of the queue, valid while queue_tail_head equals the
// queue's head; otherwise it is found again by walking.
static pending_use* queue_tail = nullptr;
static pending_use* queue_tail_head = nullptr;
static pending_use* pending_use_free_list = nullptr;
static use_hold* current_hold = nullptr;

void reset_pending_use_free_list() {
  pending_use_free_list = nullptr;
  current_hold = nullptr;
}

void set_pending_use_queue(pending_use* head) {
  pending_use_queue = head;
  queue_tail = queue_tail_head = nullptr;
}

// The last record of the queue.
static pending_use* find_queue_tail() {
  // The walk starts at the head when the cached tail is stale, and at the cached tail otherwise.
  // An empty queue gives null.
  pending_use* q = queue_tail_head == pending_use_queue && queue_tail ? queue_tail
                                                                      : pending_use_queue;
  while (q && q->queue_next) q = q->queue_next;
  return q;
}

pending_use* take_pending_use_queue(pending_use** tail) {
  pending_use* head = pending_use_queue;
  if (tail) *tail = find_queue_tail();
  set_pending_use_queue(nullptr);
  return head;
}

// Puts the chain head..tail before the queue. The tail must be the chain's last record, since its
// queue_next is overwritten, and the old tail is looked up before the head changes because that
// lookup reads the global head.
void prepend_pending_uses(pending_use* head, pending_use* tail) {
  if (!head) return;
  pending_use* old_head = pending_use_queue;
  pending_use* old_tail = old_head ? find_queue_tail() : tail;
  tail->queue_next = old_head;
  pending_use_queue = head;
  queue_tail = old_tail;
  queue_tail_head = head;
}

static fe_symbol* look_through_aliases(fe_symbol* s) {
  if (s->kind == sk_projection || s->kind == sk_namespace_projection) {
    fe_symbol* t = symbol_target(s);
    if (t) return t;
  }
  return s;
}

static void append_to_queue(pending_use* p) {
  p->queue_next = nullptr;
  if (!pending_use_queue) {
    pending_use_queue = p;
  } else {
    find_queue_tail()->queue_next = p;
  }
  queue_tail = p;
  queue_tail_head = pending_use_queue;
}

pending_use* new_pending_use(fe_symbol* s, const source_position* pos) {
  pending_use* p = pending_use_free_list;
  if (p)
    pending_use_free_list = p->queue_next;
  else
    p = static_cast<pending_use*>(alloc_in_region(sizeof(pending_use), 0));
  // A recycled record still holds the values of its former use, so they are all set anew.
  p->use_flags = puf_reference;
  if (curr_expr_context && curr_expr_context->use_flag_extra) p->use_flags |= puf_extra;
  p->committed = 0;
  p->listed = 0;
  p->symbol = s;
  p->entity = symbol_il_entity(s);
  p->position = pos ? *pos : null_source_position;
  p->operand_next = nullptr;
  append_to_queue(p);
  return p;
}

// Answers the queued record, which the caller has yet to link to an operand, or null when the use
// was marked at once. Overload sets and property sets are queued only when a position is given.
pending_use* note_symbol_use(fe_symbol* s, const source_position* pos) {
  s = look_through_aliases(s);
  bool recorded_kind = s->kind == sk_constant ||
                       (s->kind >= sk_variable && s->kind <= sk_routine) ||
                       (pos && (s->kind == sk_overloaded_function || s->kind == sk_property_set));
  if (recorded_kind && context_potentially_evaluated()) return new_pending_use(s, pos);
  mark_symbol_use(context_potentially_evaluated(), s, pos, puf_reference);
  return nullptr;
}

pending_use* copy_pending_uses(pending_use* chain) {
  pending_use* first = nullptr;
  pending_use** tail = &first;
  for (pending_use* p = chain; p; p = p->operand_next) {
    pending_use* c = new_pending_use(p->symbol, &p->position);
    // new_pending_use has put default values here. Copying committed as well keeps a use that was
    // already marked from being marked again through its copy.
    c->use_flags = p->use_flags;
    c->committed = p->committed;
    c->entity = p->entity;
    *tail = c;
    tail = &c->operand_next;
  }
  return first;
}

void commit_pending_use(pending_use* p) {
  if (p->committed) return;
  // The hold gets a copy of the values, since the record itself may be recycled before the hold
  // closes.
  if (current_hold)
    current_hold->uses.push_back({p->use_flags, p->symbol, p->entity, p->position});
  else
    mark_symbol_use_by_kind(p->use_flags, p->symbol, &p->position, 1, p->entity);
  p->committed = 1;
}

void commit_and_free_pending_use(pending_use* p) {
  commit_pending_use(p);
  p->queue_next = pending_use_free_list;
  pending_use_free_list = p;
}

void commit_queue() {
  // The popped records go to the free list, so the cached tail must not outlive them.
  queue_tail = nullptr;
  while (pending_use* p = pending_use_queue) {
    pending_use_queue = p->queue_next;
    commit_and_free_pending_use(p);
  }
}

// Sets the outer queue aside, so that the uses noted from here on are those of the held
// expression. Holds nest through outer and must be closed in reverse order, with h kept alive
// until then.
void open_use_hold(use_hold* h) {
  h->outer = current_hold;
  h->outer_queue = take_pending_use_queue(&h->outer_queue_tail);
  current_hold = h;
}

void close_use_hold(use_hold* h, bool evaluated) {
  // This runs while h is still the current hold, so the remaining uses join h->uses behind those
  // committed earlier and are settled with them below.
  if (evaluated) commit_queue();
  current_hold = h->outer;
  queue_tail = nullptr;
  while (pending_use* p = pending_use_queue) {
    pending_use_queue = p->queue_next;
    // Records are left here only when the expression was not evaluated. A committed one is already
    // in h->uses and would otherwise be marked twice.
    if (!p->committed && !(p->use_flags & puf_withdrawn)) mark_symbol_use(false, p->symbol, &p->position, puf_reference);
    p->queue_next = pending_use_free_list;
    pending_use_free_list = p;
  }
  // Evaluated uses move out one level at a time: an enclosing hold takes them over, and they are
  // marked once no hold is left.
  for (const held_use& u : h->uses) {
    if (!evaluated)
      mark_symbol_use(false, u.symbol, &u.position, puf_reference);
    else if (current_hold)
      current_hold->uses.push_back(u);
    else
      mark_symbol_use_by_kind(u.use_flags, u.symbol, &u.position, 1, u.entity);
  }
  prepend_pending_uses(h->outer_queue, h->outer_queue_tail);
}

void commit_operand_uses(operand* o) {
  for (pending_use* p = o->pending_uses; p; p = p->operand_next) commit_pending_use(p);
}

void commit_operand_uses_with_flag_0x10(operand* o) {
  for (pending_use* p = o->pending_uses; p; p = p->operand_next)
    if (p->use_flags & puf_mark_before_change) commit_pending_use(p);
}

// Commits and frees the queued uses that are on neither chain, and keeps the others in queue
// order. With A, B, C queued and B on chain1, A and C are committed and the queue is left as B.
// The listed marks save searching both chains for each record.
void keep_listed_uses(pending_use* chain1, pending_use* chain2) {
  for (pending_use* p = chain1; p; p = p->operand_next) p->listed = 1;
  for (pending_use* p = chain2; p; p = p->operand_next) p->listed = 1;
  pending_use* old = pending_use_queue;
  set_pending_use_queue(nullptr);
  pending_use** tail = &pending_use_queue;
  pending_use* last = nullptr;
  while (old) {
    pending_use* p = old;
    // The next record is read first, because freeing p reuses its queue_next.
    old = old->queue_next;
    if (p->listed) {
      p->queue_next = nullptr;
      *tail = p;
      tail = &p->queue_next;
      last = p;
    } else {
      commit_and_free_pending_use(p);
    }
  }
  for (pending_use* p = chain1; p; p = p->operand_next) p->listed = 0;
  for (pending_use* p = chain2; p; p = p->operand_next) p->listed = 0;
  queue_tail = last;
  queue_tail_head = pending_use_queue;
}

// A variable whose address is taken: in C a register variable may not be.
static void address_taken_checks(pending_use* p) {
  fe_symbol* s = p->symbol;
  if (s->kind == sk_variable || s->kind == sk_static_data_member || s->kind == sk_parameter) {
    auto* v = static_cast<il_variable*>(s->data);
    if (!v) return;
    // A global register variable has no address at all.
    if (v->sclass == sc_extern && (v->flag10 & 0x01)) {
      expr_error_at(139, &p->position);
      // The withdrawn flag makes later flag changes pass over this use, so the error is not
      // repeated for it.
      p->use_flags &= ~puf_modifier_mask;
      p->use_flags |= puf_withdrawn;
      p->committed = 0;
      return;
    }
    if (!op_cplusplus() && v->sclass == sc_register) {
      // Strict mode withdraws the use with an error; otherwise a warning is given and the use
      // stays.
      if (op_strict() && strict_error_severity >= ds_error && !op_svr4()) {
        expr_error_at(139, &p->position);
        p->use_flags &= ~puf_modifier_mask;
        p->use_flags |= puf_withdrawn;
        p->committed = 0;
      } else {
        expr_warning_at(139, &p->position);
      }
    }
    mark_variable_address_taken(v);
  }
  // Fields: only members of anonymous unions reach a variable, which C++
  // handles with its anonymous-union objects.
}

// Replaces the modifier bits and leaves the rest. Clearing committed lets the use be marked again
// under its new flags.
static void change_flags(pending_use* p, uint32_t flags) {
  p->use_flags = (p->use_flags & ~puf_modifier_mask) | flags;
  p->committed = 0;
  if (p->use_flags & puf_address) address_taken_checks(p);
}

void set_pending_use_flags(pending_use* chain, uint32_t flags) {
  for (pending_use* p = chain; p; p = p->operand_next) {
    if (p->use_flags & puf_withdrawn) continue;
    // Such a use is marked under its old flags first; change_flags then reopens it for a second
    // marking under the new ones.
    if ((p->use_flags & puf_mark_before_change) && (flags & (puf_value | puf_address)))
      commit_pending_use(p);
    change_flags(p, flags);
  }
}

void withdraw_pending_uses(pending_use* chain) { set_pending_use_flags(chain, puf_withdrawn); }

void withdraw_operand_uses(operand* o) {
  withdraw_pending_uses(o->pending_uses);
  o->pending_uses = nullptr;
}

// With puf_reference as selector, picks the uses that have no modifier yet and adds the flags to
// them. With another selector, picks the uses sharing a bit with it and replaces their modifiers.
void replace_pending_use_flags(pending_use* chain, uint32_t flags, uint32_t selector) {
  for (pending_use* p = chain; p; p = p->operand_next) {
    if (p->use_flags & puf_withdrawn) continue;
    if (selector == puf_reference) {
      if (p->use_flags & puf_modifier_mask) continue;
      p->use_flags |= flags;
      p->committed = 0;
      if (p->use_flags & puf_address) address_taken_checks(p);
    } else if (p->use_flags & selector) {
      change_flags(p, flags);
    }
  }
}

void reset_operand_uses(operand* o) {
  // The temporaries of a C++ expression go with its uses; C has none.
  set_pending_use_flags(o->pending_uses, puf_reference);
}

void detach_operand_uses(operand* o) {
  // Unlinking can remove the last record while the head stays the same, which the head test in
  // find_queue_tail would not notice.
  queue_tail = nullptr;
  for (pending_use* p = o->pending_uses; p; p = p->operand_next) {
    bool found = false;
    for (pending_use** q = &pending_use_queue; *q; q = &(*q)->queue_next) {
      if (*q == p) {
        *q = p->queue_next;
        p->queue_next = nullptr;
        found = true;
        break;
      }
    }
    if (!found) {
      o->pending_uses = nullptr;
      break;
    }
  }
  o->pending_uses_word = 0;
}

// Puts the operand's uses at the front of the queue in operand order. They must be off the queue,
// as after detach_operand_uses, because their queue links are overwritten.
void requeue_operand_uses(operand* o) {
  pending_use* chain = o->pending_uses;
  if (!chain) return;
  pending_use* last = chain;
  for (pending_use* p = chain; p; p = p->operand_next) {
    p->queue_next = p->operand_next;
    last = p;
  }
  last->queue_next = pending_use_queue;
  set_pending_use_queue(chain);
}
