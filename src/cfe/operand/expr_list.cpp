/*
 * Manages the chains of elements that hold arguments and braced initializers: allocation and
 * reuse, adding and taking, and conversion to expression nodes. An element carries an operand in a
 * holder, a nested chain, a designator or a deferred part, according to its kind. Walks over
 * nested lists recurse, with a nesting check at each level, and step with next_list_element so
 * that deferred parts are expanded when reached. The elf_taken flag records that an element's
 * contents belong elsewhere, and freeing leaves those contents alone.
 */
#include "cfe/operand/expr_list.h"

#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/expr/braced_init.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/types.h"

static operand_holder* holder_free_list = nullptr;
static expr_list_element* element_free_list = nullptr;

// Both lists must be dropped together with the region memory their entries came from, or a later
// allocation would return a dead entry.
void reset_expr_list_free_lists() {
  holder_free_list = nullptr;
  element_free_list = nullptr;
}

operand_holder* alloc_operand_holder() {
  operand_holder* h = holder_free_list;
  if (h)
    holder_free_list = h->next;
  else
    h = static_cast<operand_holder*>(alloc_in_region(sizeof(operand_holder), 0));
  h->next = nullptr;
  // A recycled holder still has its old operand, so it is reset to an error operand, which is what
  // a caller sees until it stores a value.
  init_operand(&h->value, ok_error);
  return h;
}

void free_operand_holders(operand_holder* chain) {
  while (chain) {
    operand_holder* next = chain->next;
    chain->next = holder_free_list;
    holder_free_list = chain;
    chain = next;
  }
}

// Leaves next and element_flags alone, which lets braced_element_to_error change an element's kind
// while it stays linked in its list.
void init_list_element_payload(expr_list_element* e, expr_list_element_kind kind) {
  e->kind = kind;
  e->holder = nullptr;
  e->nested = nullptr;
  switch (kind) {
    case elk_operand:
      e->holder = alloc_operand_holder();
      break;
    case elk_braced_list:
      e->open_brace = e->close_brace = null_source_position;
      break;
    case elk_designator:
      for (uintptr_t& w : e->designator) w = 0;
      e->designator_position = null_source_position;
      break;
    case elk_deferred:
      break;
  }
}

expr_list_element* alloc_list_element(expr_list_element_kind kind) {
  expr_list_element* e = element_free_list;
  uint8_t kept = 0;
  if (e) {
    element_free_list = e->next;
    // Of the old flags only elf_kept survives reuse; a leftover elf_taken would stop the new
    // contents from being freed.
    kept = e->element_flags & elf_kept;
  } else {
    e = static_cast<expr_list_element*>(alloc_in_region(sizeof(expr_list_element), 0));
  }
  e->element_flags = kept;
  e->next = nullptr;
  e->pack_expansion = nullptr;
  init_list_element_payload(e, kind);
  return e;
}

expr_list_element* make_operand_element(const operand* o) {
  if (o->kind == ok_braced_list && o->list && o->list->kind == elk_braced_list) {
    // The list's own element stays the operand's: this one shares its
    // elements (taken, so not freed with it).
    expr_list_element* e = alloc_list_element(elk_braced_list);
    e->nested = o->list->nested;
    e->open_brace = o->list->open_brace;
    e->close_brace = o->list->close_brace;
    e->element_flags |= elf_taken;
    return e;
  }
  expr_list_element* e = alloc_list_element(elk_operand);
  // The copy includes the pending_uses pointer, so the new element and the caller's operand share
  // it until one is detached, as list_add_operand_front does.
  e->holder->value = *o;
  return e;
}

// The element is recycled even when its contents are taken. Its next field is overwritten here, so
// a caller walking a chain must read the link first, as free_expr_list does.
void free_list_element(expr_list_element* e) {
  if (!(e->element_flags & elf_taken)) {
    if (e->kind == elk_operand && e->holder)
      free_operand_holders(e->holder);
    else if (e->kind == elk_braced_list)
      free_expr_list(e->nested);
  }
  e->holder = nullptr;
  e->nested = nullptr;
  e->next = element_free_list;
  element_free_list = e;
}

void free_expr_list(expr_list_element* chain) {
  check_nesting_depth("braced initializer");
  while (chain) {
    expr_list_element* next = chain->next;
    free_list_element(chain);
    chain = next;
  }
}

source_position expr_list_element_position(const expr_list_element* e) {
  switch (e->kind) {
    case elk_operand:
      return e->holder->value.position;
    case elk_braced_list:
      return e->open_brace;
    case elk_designator:
      return e->designator_position;
    default:
      return null_source_position;
  }
}

bool element_is_error_operand(expr_list_element* e) {
  return e->kind == elk_operand && operand_is_error(element_operand(e));
}

bool element_string_literal(expr_list_element* e, il_constant* out) {
  if (e->kind != elk_operand) return false;
  operand* o = element_operand(e);
  // The lvalue test accepts a literal only while it is still an array object, not after its
  // conversion to a pointer.
  if (o->kind == ok_constant && o->constant.kind == ck_string && operand_is_lvalue(o)) {
    copy_constant(out, &o->constant);
    return true;
  }
  return false;
}

bool element_is_parenthesized(expr_list_element* e) {
  return e->kind == elk_operand && (element_operand(e)->flags2 & of2_parenthesized);
}

bool element_is_pack_expansion(const expr_list_element* e) { return e->pack_expansion != nullptr; }

void braced_element_to_error(expr_list_element* e) {
  if (e->kind != elk_braced_list) return;
  // The position is saved and the uses withdrawn before the nested chain is freed, because
  // afterwards neither can be reached through this element.
  source_position pos = e->open_brace;
  withdraw_list_uses(e->nested);
  free_expr_list(e->nested);
  init_list_element_payload(e, elk_operand);
  make_error_operand(element_operand(e));
  element_operand(e)->position = pos;
}

// Returns the kind from before the change, so a caller can still tell that a braced list was
// rejected although the element now holds an error operand.
expr_list_element_kind reject_braced_element(expr_list_element* e) {
  expr_list_element_kind kind = e->kind;
  if (kind == elk_braced_list) {
    expr_error_at(2497, &e->open_brace);
    braced_element_to_error(e);
  }
  return kind;
}

void clear_expr_list(expr_list* list) { list->first = list->last = nullptr; }

void free_expr_list_and_clear(expr_list* list) {
  free_expr_list(list->first);
  clear_expr_list(list);
}

// Adds a single element: its own next is overwritten, so a chain passed here would lose everything
// after its head. In an empty list, first and last both become e.
void list_add(expr_list* list, expr_list_element* e, bool at_front) {
  if (at_front) {
    e->next = list->first;
    list->first = e;
    if (!list->last) list->last = e;
  } else {
    e->next = nullptr;
    if (list->last)
      list->last->next = e;
    else
      list->first = e;
    list->last = e;
  }
}

void list_add_operand_front(const operand* o, expr_list* list) {
  expr_list_element* e = make_operand_element(o);
  detach_operand_uses(element_operand(e));
  list_add(list, e, true);
}

// Use this rather than reading next directly, since a deferred part is not a usable element. The
// head of a chain is not checked, only what follows an element.
expr_list_element* next_list_element(expr_list_element* e) {
  if (e->next && e->next->kind == elk_deferred) return expand_deferred_init_list_part(e->next);
  return e->next;
}

expr_list_element* list_take_first(expr_list* list) {
  if (!list || !list->first) return nullptr;
  expr_list_element* e = list->first;
  // The successor is found, and expanded if deferred, while e is still linked; clearing e->next
  // first would cut off the rest of the list.
  list->first = next_list_element(e);
  if (!list->first) list->last = nullptr;
  e->next = nullptr;
  return e;
}

void take_element_operand(expr_list_element* e, operand* destination, bool free_it) {
  // A braced list is reported and turned into an error operand, so the copy below has an operand
  // to read. Designators and deferred parts have no holder and must not come here.
  reject_braced_element(e);
  *destination = *element_operand(e);
  finish_list_element(e);
  if (free_it) {
    operand* held = element_operand(e);
    // The destination now carries the uses, so the held copy is reduced to a plain error operand
    // before it is recycled.
    held->pending_uses = nullptr;
    held->kind = ok_error;
    held->type = get_error_type();
    // This frees the whole chain from e onward. The element must be unlinked first, as
    // list_take_first does by clearing next.
    free_expr_list(e);
  }
}

// On an empty list the answer is false and the destination is left untouched.
bool list_take_first_operand(expr_list* list, operand* destination) {
  expr_list_element* e = list_take_first(list);
  if (!e) return false;
  take_element_operand(e, destination, true);
  return true;
}

void finish_list_values(expr_list_element* chain) {
  check_nesting_depth("braced initializer");
  for (expr_list_element* e = chain; e; e = next_list_element(e)) {
    if (e->kind == elk_operand)
      finish_operand_value(element_operand(e));
    else if (e->kind == elk_braced_list)
      finish_list_values(e->nested);
  }
}

void mark_list_taken(expr_list_element* e) {
  check_nesting_depth("braced initializer");
  // An element already marked ends the descent, on the rule that its nested elements were marked
  // with it or belong to another list.
  if (e->element_flags & elf_taken) return;
  e->element_flags |= elf_taken;
  if (e->kind == elk_braced_list)
    for (expr_list_element* n = e->nested; n; n = next_list_element(n)) mark_list_taken(n);
}

void make_braced_list_operand(operand* o, expr_list_element* e) {
  init_operand(o, ok_braced_list);
  o->list = e;
  o->type = get_unknown_type();
  o->position = expr_list_element_position(e);
  // Marking comes last and reaches every nested level, because free_list_element looks at each
  // element's own flag.
  mark_list_taken(e);
}

il_expr_node* braced_list_to_node(expr_list_element* e) {
  il_expr_node* node = make_expr_node(enk_braced_init_list);
  node->braced_elements = list_elements_to_nodes(e->nested);
  node->type = get_unknown_type();
  return node;
}

il_expr_node* element_to_node(expr_list_element* e) {
  if (e->kind == elk_braced_list) return braced_list_to_node(e);
  // The conversions work on the element's own operand, not a copy, so the element holds the
  // converted operand afterwards.
  operand* o = element_operand(e);
  apply_operand_conversions_default(o);
  return operand_to_expr_node_marked(o);
}

il_expr_node* list_elements_to_nodes(expr_list_element* chain) {
  check_nesting_depth("braced initializer");
  il_expr_node* first = nullptr;
  il_expr_node** tail = &first;
  for (expr_list_element* e = chain; e; e = next_list_element(e)) {
    // Designators yield no node. For elements {operand, designator, operand} the result is a chain
    // of two nodes, and an empty list gives null.
    if (e->kind != elk_operand && e->kind != elk_braced_list) continue;
    il_expr_node* node = element_to_node(e);
    node->next = nullptr;
    *tail = node;
    tail = &node->next;
  }
  return first;
}

void withdraw_element_uses(expr_list_element* e) {
  if (e->kind == elk_operand)
    withdraw_operand_uses(element_operand(e));
  else if (e->kind == elk_braced_list)
    withdraw_list_uses(e->nested);
}

// Recurses through withdraw_element_uses, so uses queued at any depth of a braced list are
// withdrawn. The elements stay allocated; freeing them is a separate step.
void withdraw_list_uses(expr_list_element* chain) {
  check_nesting_depth("braced initializer");
  for (expr_list_element* e = chain; e; e = next_list_element(e)) withdraw_element_uses(e);
}
