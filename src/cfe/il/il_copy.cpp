/*
 * Duplicates expression trees, constants and dynamic initializations, deciding at each reference
 * whether the copy shares the referred entry or gets its own. The tree, constant and
 * initialization copiers call one another recursively, passing down the flags and a copy context.
 * That context pairs reused initializations with their copies, so an initialization has to be
 * copied before the nodes that refer back to it. Where a copy lands depends on the current region,
 * and its temporaries attach through the current object lifetime, so callers set up both
 * beforehand. A copy headed for the file scope must not keep pointers to function-local entries,
 * and several steps drop or replace such operands.
 */
#include "cfe/il/il_copy.h"

#include <cstring>

#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/object_lifetimes.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/lowering.h"
#include "cfe/names/scope_stack.h"

namespace {

// Spare pairs handed back by finished contexts and shared by all later ones, so repeated copying
// reuses them before allocating more.
copy_context_pair* pair_free_list;

// The two flags count as a request to copy local constants only when both are set; the tests
// compare the masked value with this one, so one flag alone changes nothing.
constexpr unsigned both_local_flags = cpf_local_constants | cpf_local_constants_2;

// Hands back storage on which no constructor has run, so a caller must overwrite the fields,
// normally by assigning a whole source record to it.
template <typename T>
T* alloc_like_current() {
  return static_cast<T*>(alloc_local_il_entry(sizeof(T)));
}

bool current_is_file_scope() { return current_region == file_scope_region; }

// Whether a constant referred to by a copied node or constant is copied
// rather than shared.
bool constant_must_be_copied(const il_constant* c, unsigned flags, bool new_in_file_scope) {
  // A deep copy shares no constant, wherever the constant lives.
  if (flags & cpf_deep) return true;
  // A constant that came out of a deep copy carries this mark, so later copies of whatever refers
  // to it duplicate it too, even without cpf_deep.
  if (c->flags4 & cf4_deep_copy) return true;
  // A file-scope constant outlives any function and can be shared. A local one is copied when the
  // new referrer is in the file scope, which would otherwise keep a pointer into a function's
  // region, or when both local flags ask for it.
  if (!il_in_file_scope_region(c) &&
      (new_in_file_scope || (flags & both_local_flags) == both_local_flags))
    return true;
  return false;
}

// Answers c itself when sharing is allowed, so the result may be the source's own entry and must
// not be modified as if it were fresh. Null stays null.
il_constant* copy_referred_constant(il_constant* c, unsigned flags, copy_context* context,
                                    bool new_in_file_scope) {
  if (!c || !constant_must_be_copied(c, flags, new_in_file_scope)) return c;
  return copy_constant_ex(c, nullptr, flags, context);
}

// A null lifetime counts as not static, so callers may pass an initialization's lifetime
// unchecked.
bool is_static_lifetime(const il_object_lifetime* l) {
  return l && (l->lifetime_kind == OLK_GLOBAL_STATIC || l->lifetime_kind == OLK_FUNCTION_STATIC);
}

il_expr_node* expression_or_dropped(il_expr_node* e, unsigned flags, copy_context* context) {
  if (!e) return nullptr;
  // A local expression cannot be reached from the file scope.
  if (current_is_file_scope() && !il_in_file_scope_region(e) && !(flags & cpf_deep)) return nullptr;
  return copy_expr_tree(e, flags, context);
}

}  // namespace

// --- Contexts --------------------------------------------------------------------------

il_dynamic_init* copy_context_lookup(const copy_context* context, const il_dynamic_init* source) {
  // Matches by the address of the source record and searches the newest pair first. A null context
  // simply finds nothing.
  for (copy_context_pair* p = context ? context->pairs : nullptr; p; p = p->next)
    if (p->source == source) return p->copy;
  return nullptr;
}

// A null context records nothing, and later reuse nodes then keep pointing at the source's
// initialization.
void copy_context_add(copy_context* context, il_dynamic_init* source, il_dynamic_init* copy) {
  if (!context) return;
  // The spare pair must leave the free list before it is filled, because the assignment below
  // overwrites its next link.
  copy_context_pair* p = pair_free_list;
  if (p)
    pair_free_list = p->next;
  else
    p = static_cast<copy_context_pair*>(alloc_in_region(sizeof(copy_context_pair), 0));
  *p = {context->pairs, source, copy};
  context->pairs = p;
}

// Returns the pairs to the free list; the context record itself belongs to the caller, usually on
// its stack. Unlike lookup and add, this needs a non-null context.
void copy_context_free(copy_context* context) {
  while (copy_context_pair* p = context->pairs) {
    // Step past the pair first: its next link is about to be reused for the free list.
    context->pairs = p->next;
    p->next = pair_free_list;
    pair_free_list = p;
  }
}

// Forgets the spare pairs without touching their storage. A pair kept here after its region was
// released would be handed out again as dangling memory.
void reset_copy_contexts() { pair_free_list = nullptr; }

// --- Expression nodes -----------------------------------------------------------------------

il_expr_node* copy_expr_node(const il_expr_node* node) {
  // Copies one node and the supplement record it owns, but not its operands: after this the copy's
  // child pointers still lead into the source tree. copy_expr_tree then replaces them.
  auto* n = alloc_like_current<il_expr_node>();
  std::memcpy(n, node, sizeof *n);
  n->expr_flags &= ~ef_value_unused;
  n->bytes6[0] &= ~0x02;
  // The copy starts outside the source's sibling chain; copy_expr_list links it to its new
  // neighbours.
  n->next = nullptr;
  n->copied_word = 0;
  switch (node->kind) {
    case enk_new_delete:
      if (node->new_delete) {
        n->new_delete = alloc_like_current<il_new_delete_supplement>();
        *n->new_delete = *node->new_delete;
      }
      break;
    case enk_gcnew:
      if (node->gcnew) {
        n->gcnew = alloc_like_current<il_gcnew_supplement>();
        *n->gcnew = *node->gcnew;
        // The argument list is cut off here rather than left shared, so copy_expr_tree has to
        // fetch it from the source node.
        n->gcnew->args = nullptr;
      }
      break;
    case enk_throw:
      if (node->throw_supp) {
        n->throw_supp = alloc_like_current<il_throw_supplement>();
        *n->throw_supp = *node->throw_supp;
      }
      break;
    case enk_condition:
      if (node->condition) {
        // Fields are carried over one by one here, unlike the supplements above that are assigned
        // whole, so a field added to this record needs its own line.
        n->condition = alloc_like_current<il_condition_supplement>();
        n->condition->scope = node->condition->scope;
        n->condition->dynamic_init = node->condition->dynamic_init;
        n->condition->expression = node->condition->expression;
      }
      break;
    case enk_lambda:
      if (node->lambda.supplement) {
        n->lambda.supplement = alloc_like_current<il_lambda_supplement>();
        *n->lambda.supplement = *node->lambda.supplement;
      }
      break;
    case enk_lowered_eh_construct: {
      uint8_t sub_kind = node->eh_sub_kind;
      // Taken from the source because n's operands are set up anew by the next call.
      void* operands[2] = {node->lowered_eh.operands[0], node->lowered_eh.operands[1]};
      set_lowered_eh_sub_kind(n, sub_kind);
      // Sub-kind 4 keeps a prologue record behind its first operand, and its contents are copied
      // into the one n holds after the call above. For the others the operand pointers are put
      // back and stay shared with the source.
      if (sub_kind == 4) {
        if (operands[0])
          *static_cast<il_eh_prologue_supplement*>(n->lowered_eh.operands[0]) =
              *static_cast<il_eh_prologue_supplement*>(operands[0]);
      } else {
        n->lowered_eh.operands[0] = operands[0];
        n->lowered_eh.operands[1] = operands[1];
      }
      break;
    }
    default:
      break;
  }
  return n;
}

il_expr_node* copy_expr_list(const il_expr_node* first, unsigned flags, copy_context* context) {
  // link points at the slot the next copy goes into, first head and then the last copy's next, so
  // order is kept without a special case for the first element. An empty list gives null.
  il_expr_node* head = nullptr;
  il_expr_node** link = &head;
  for (const il_expr_node* e = first; e; e = e->next) {
    *link = copy_expr_tree(e, flags, context);
    link = &(*link)->next;
  }
  return head;
}

il_expr_node* copy_expr_tree(const il_expr_node* source, unsigned flags, copy_context* context) {
  check_nesting_depth("expression");
  // Callers must use the returned node: the statement and object lifetime cases can answer with a
  // different node than this one.
  il_expr_node* n = copy_expr_node(source);
  if (flags & cpf_keep_trailing_word) n->copied_word = source->copied_word;
  // Judged by where the new node landed, since that decides whether it may refer to local
  // constants.
  bool new_in_file_scope = il_in_file_scope_region(n);
  switch (source->kind) {
    case enk_operation:
      n->operation.operands = copy_expr_list(source->operation.operands, flags, context);
      // The left side of a comma is evaluated for its effects alone, and copy_expr_node has
      // cleared the flag saying so; it is set again on the first operand.
      if (source->operation.op == eok_comma && n->operation.operands)
        mark_expr_value_unused(n->operation.operands);
      break;
    case enk_constant:
      if (constant_must_be_copied(source->constant, flags, new_in_file_scope))
        n->constant = copy_constant_ex(source->constant, nullptr, flags | cpf_intern_constants,
                                       context);
      break;
    case enk_temp_init:
      if (source->dynamic_init) {
        n->dynamic_init = copy_dynamic_init(source->dynamic_init, flags, context);
        // Tests the copy's lifetime, not the source's, because the copy may have been attached
        // somewhere else.
        if (is_static_lifetime(n->dynamic_init->lifetime))
          n->dynamic_init->init_flags[0] |= dif0_static_temporary;
      }
      break;
    case enk_new_delete: {
      // This is n's own supplement, made by copy_expr_node, so replacing its pointers in place
      // leaves the source intact.
      il_new_delete_supplement* s = n->new_delete;
      if (!s) break;
      if (s->expression) s->expression = copy_expr_tree(s->expression, flags, context);
      s->placement_args = copy_expr_list(s->placement_args, flags, context);
      for (il_dynamic_init*& d : s->dynamic_inits)
        if (d) d = copy_dynamic_init(d, flags, context);
      break;
    }
    case enk_lambda:
      if (n->lambda.supplement)
        n->lambda.supplement->captures = copy_lambda_captures(n->lambda.supplement->captures);
      if (source->lambda.dynamic_init)
        n->lambda.dynamic_init = copy_dynamic_init(source->lambda.dynamic_init, flags, context);
      break;
    case enk_gcnew:
      if (n->gcnew) {
        // Read from the source, since the copy's list was nulled by copy_expr_node.
        n->gcnew->args = copy_expr_list(source->gcnew->args, flags, context);
        if (n->gcnew->dynamic_init)
          n->gcnew->dynamic_init = copy_dynamic_init(n->gcnew->dynamic_init, flags, context);
      }
      break;
    case enk_throw:
      if (n->throw_supp) {
        if (n->throw_supp->dynamic_init)
          n->throw_supp->dynamic_init = copy_dynamic_init(n->throw_supp->dynamic_init, flags, context);
        if (n->throw_supp->expression)
          n->throw_supp->expression = copy_expr_tree(n->throw_supp->expression, flags, context);
      }
      break;
    case enk_condition:
      if (n->condition) {
        if (n->condition->dynamic_init)
          n->condition->dynamic_init = copy_dynamic_init(n->condition->dynamic_init, flags, context);
        if (n->condition->expression)
          n->condition->expression = copy_expr_tree(n->condition->expression, flags, context);
      }
      break;
    case enk_object_lifetime: {
      const il_expr_node* inner = source->object_lifetime.expression;
      // Inside an expression-temporary lifetime no second wrapper is made: the inner expression is
      // copied bare and its temporaries join the lifetime already current. A wrapper nested in
      // another of that kind is thus flattened.
      if (current_object_lifetime && current_object_lifetime->lifetime_kind == OLK_EXPR_TEMPORARY)
        return inner ? copy_expr_tree(inner, flags, context) : n;
      object_lifetime_kind kind = source->object_lifetime.lifetime
                                      ? source->object_lifetime.lifetime->lifetime_kind
                                      : OLK_EXPR_TEMPORARY;
      n->object_lifetime.lifetime = nullptr;
      // Pushed before the inner expression is copied, so that initializations copied within it
      // find this lifetime as the current one instead of the surrounding one.
      il_object_lifetime* pushed = push_new_object_lifetime(kind, nullptr, iek_none);
      il_expr_node* copied_inner = inner ? copy_expr_tree(inner, flags, context) : nullptr;
      n->object_lifetime.expression = copied_inner;
      attach_object_lifetime(n, pushed, iek_expr_node);
      // When the pop answers false the wrapper is dropped and the bare inner copy takes its place.
      if (!pop_object_lifetime() && copied_inner) return copied_inner;
      break;
    }
    case enk_typeid:
      if (source->typeid_part.expression)
        n->typeid_part.expression = copy_expr_tree(source->typeid_part.expression, flags, context);
      break;
    case enk_runtime_sizeof:
    case enk_alignof:
      // Operand kind 0 means the operand is an expression.
      if (!source->size_query.operand_kind && source->size_query.operand) {
        auto* operand = static_cast<il_expr_node*>(source->size_query.operand);
        if (!new_in_file_scope || il_in_file_scope_region(source)) {
          n->size_query.operand = copy_expr_tree(operand, flags, context);
        } else {
          // A local query copied to the file scope must not drag its expression along, so the
          // operand becomes the expression's type and the kind changes from 0 to 1 to match.
          n->size_query.operand_kind = 1;
          n->size_query.operand = operand->type;
        }
      }
      break;
    case enk_sizeof_pack:
      if (!source->size_query.operand_kind && !source->size_query.second_byte &&
          source->size_query.operand)
        n->size_query.operand = copy_expr_tree(
            static_cast<il_expr_node*>(source->size_query.operand), flags, context);
      break;
    case enk_statement:
      if (flags & cpf_no_statement_expressions)
        return make_null_object_expr(source->type, (source->expr_flags & ef_is_lvalue) != 0);
      break;
    case enk_reuse_value:
      // If the initialization whose value is reused was copied in this context, the node follows
      // it to the copy; otherwise it keeps referring to the original.
      if (il_dynamic_init* copy = copy_context_lookup(context, source->dynamic_init))
        n->dynamic_init = copy;
      break;
    case enk_builtin_operation:
      n->builtin.operands = copy_expr_list(source->builtin.operands, flags, context);
      break;
    case enk_braced_init_list:
      n->braced_elements = copy_expr_list(source->braced_elements, flags, context);
      break;
    case enk_c11_generic: {
      auto* list = static_cast<il_expr_node*>(source->c11_generic.list);
      n->c11_generic.list = copy_expr_list(list, flags, context);
      // The selected association, found again by its position.
      il_expr_node* copy = static_cast<il_expr_node*>(n->c11_generic.list);
      // Cleared so that the copy does not point into the source list. With the second of three
      // associations selected, both walks stand at their second element when e matches.
      n->c11_generic.expression = nullptr;
      for (il_expr_node* e = list; e && copy; e = e->next, copy = copy->next)
        if (e == source->c11_generic.expression) n->c11_generic.expression = copy;
      break;
    }
    default:
      break;
  }
  return n;
}

// Copies one tree with a context of its own, so reuse nodes are redirected only to initializations
// copied within this tree.
il_expr_node* copy_expr(const il_expr_node* node, unsigned flags) {
  copy_context context{};
  il_expr_node* n = copy_expr_tree(node, flags, &context);
  copy_context_free(&context);
  return n;
}

// One context serves the whole list, so a later element can refer to an initialization copied in
// an earlier one.
il_expr_node* copy_expr_list_fresh(const il_expr_node* first, unsigned flags) {
  copy_context context{};
  il_expr_node* n = copy_expr_list(first, flags, &context);
  copy_context_free(&context);
  return n;
}

// --- Constants ---------------------------------------------------------------------------------

il_constant* copy_constant_ex(il_constant* c, il_constant* destination, unsigned flags,
                              copy_context* context) {
  // Writes the copy into destination when given, else into a new constant. cpf_not_new tells that
  // the destination is not a fresh record, which skips the file-scope cleanup near the end. Use
  // the returned pointer: interning may answer with another entry.
  check_nesting_depth("constant");
  il_constant* target;
  bool newly_made = true;
  bool interning = false;
  if (destination) {
    target = destination;
    newly_made = !(flags & cpf_not_new);
  } else {
    // With interning the copy is a temporary that the interning replaces.
    interning = flags & cpf_intern_constants;
    target = alloc_constant(c->kind);
  }
  // Fills in the whole record first; the cases below replace just the pointers that need copies of
  // their own, and the rest stay shared with c.
  copy_constant(target, c);
  bool new_in_file_scope = il_in_file_scope_region(target);
  // These two flags concern the outermost record and are not passed on to what it refers to.
  unsigned sub_flags = flags & ~(cpf_not_new | cpf_keep_lowered_flag_off);
  // Elements and values owned by the constant are not interned: elements are chained through their
  // next field, and an entry shared by several owners cannot sit in more than one chain.
  unsigned element_flags = sub_flags & ~cpf_intern_constants;
  switch (c->kind) {
    case ck_address:
      if (c->address.base_kind == abk_constant || c->address.base_kind == abk_nonstring_constant) {
        auto* base = static_cast<il_constant*>(c->address.base);
        if ((flags & cpf_remake_string_addresses) && base && base->kind == ck_string &&
            base->string.local_string_link)
          remake_string_literal_address(target);
        else
          target->address.base = copy_referred_constant(base, sub_flags, context, new_in_file_scope);
      }
      break;
    case ck_dynamic_init:
      if (c->dynamic_init) target->dynamic_init = copy_dynamic_init(c->dynamic_init, element_flags, context);
      break;
    case ck_init_repeat:
      if (c->init_repeat.repeated)
        target->init_repeat.repeated =
            copy_constant_ex(c->init_repeat.repeated, nullptr, element_flags, context);
      break;
    case ck_aggregate: {
      // Emptied before the source chain is read, so for an aggregate the destination must not be c
      // itself. Packed runs are expanded by the reader below, so the copy is a chain of plain
      // elements with a packed run count of 0.
      clear_aggregate_elements(target);
      for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
        il_constant* copy = copy_constant_ex(e, nullptr, element_flags, context);
        copy->next = nullptr;
        if (target->aggregate.last_record)
          target->aggregate.last_record->next = copy;
        else
          target->aggregate.first_record = copy;
        target->aggregate.last_record = copy;
      }
      break;
    }
    case ck_template_param: {
      // References into the target: assigning them changes the copy, while c keeps its operands.
      void*& operand = target->template_param.operand;
      void*& second = target->template_param.second_operand;
      unsigned tp_flags = sub_flags;
      switch (c->template_param.form) {
        case 1:
          operand = expression_or_dropped(static_cast<il_expr_node*>(operand), tp_flags, context);
          break;
        case 4:
        case 5:
          if (operand) operand = copy_constant_ex(static_cast<il_constant*>(operand), nullptr, tp_flags, context);
          break;
        // Form 13 has its second operand copied and its first left alone, since the first may be a
        // template module record instead of an IL entry. Form 12 reaches the default and keeps
        // both.
        case 6: case 7: case 8: case 9: case 10: case 13:
          second = expression_or_dropped(static_cast<il_expr_node*>(second), tp_flags, context);
          break;
        case 11:
          if (operand) operand = copy_constant_ex(static_cast<il_constant*>(operand), nullptr, tp_flags, context);
          second = copy_template_arg_list(static_cast<il_template_arg*>(second));
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  bool file_scope_source = il_in_file_scope_region(c);
  if ((flags & both_local_flags) == both_local_flags || (flags & cpf_deep) ||
      (!(flags & cpf_keep_lowered_flag_off) && newly_made && file_scope_source &&
       !new_in_file_scope))
    target->next = nullptr;
  if (flags & cpf_deep) target->flags4 |= cf4_deep_copy;
  il_constant* result = target;
  if (interning) {
    // Interning takes the place of the cleanup below and may answer with an existing entry, even
    // c.
    result = intern_constant(target);
  } else if (newly_made && new_in_file_scope) {
    // Nothing local stays reachable from the file scope.
    target->header.parent_scope = nullptr;
    if (target->kind == ck_string) target->string.local_string_link = 0;
    if (target->kind == ck_template_param) {
      // Catches an expression copied into a function's region while the target lies in the file
      // scope, as can happen with a caller's destination. The forms and operands match those
      // copied as expressions in the switch above.
      uint8_t form = target->template_param.form;
      if (form == 1) {
        auto* e = static_cast<il_expr_node*>(target->template_param.operand);
        if (e && !il_in_file_scope_region(e)) target->template_param.operand = nullptr;
      } else if ((form >= 6 && form <= 10) || form == 13) {
        auto* e = static_cast<il_expr_node*>(target->template_param.second_operand);
        if (e && !il_in_file_scope_region(e)) target->template_param.second_operand = nullptr;
      }
    }
  }
  // The copy takes over the source's lowered state, set or clear. When interning answered c itself
  // there is nothing to carry over.
  if (!(flags & cpf_keep_lowered_flag_off) && result != c) {
    uint8_t& f = il_entry_flags(result);
    f = static_cast<uint8_t>((f & ~ilf_lowered) | (il_entry_flags(c) & ilf_lowered));
  }
  return result;
}

// --- Dynamic initializations -------------------------------------------------------------------

il_dynamic_init* copy_dynamic_init(il_dynamic_init* d, unsigned flags, copy_context* context) {
  check_nesting_depth("initializer");
  auto* copy = alloc_like_current<il_dynamic_init>();
  *copy = *d;
  copy->next = nullptr;
  // Recorded before the operands are copied, so that a reuse node inside them already finds this
  // copy.
  if (d->init_flags[1] & dif1_reused) copy_context_add(context, d, copy);
  if (flags & cpf_mark_copies) copy->init_flags[0] |= dif0_copied;
  // The assignment above also copied the source's lifetime links. They are cleared because the
  // copy is in no lifetime's list yet, and following them would tie it to the source's.
  copy->init_flags[1] &= ~dif1_owns_lifetime;
  copy->lifetime_2 = nullptr;
  copy->lifetime = nullptr;
  copy->next_in_lifetime = nullptr;
  copy->words[0] = 0;  // cleanup record
  il_object_lifetime* pushed = nullptr;
  // A current expression-temporary lifetime takes in the operands' temporaries itself, so a
  // separate one is pushed only outside such a lifetime.
  if (d->lifetime && !(current_object_lifetime &&
                       current_object_lifetime->lifetime_kind == OLK_EXPR_TEMPORARY))
    pushed = push_new_object_lifetime(d->lifetime->lifetime_kind, copy, iek_dynamic_init);
  switch (d->init_kind) {
    case dik_constant:
    case dik_nonconstant_aggregate:
      // The value belongs to this one initialization, so it is copied without interning.
      if (d->value)
        copy->value = copy_constant_ex(static_cast<il_constant*>(d->value), nullptr,
                                       flags & ~cpf_intern_constants, context);
      break;
    case dik_constructor:
      copy->ctor_args = copy_expr_list(d->ctor_args, flags, context);
      break;
    case dik_expression:
    case dik_expression_4:
    case dik_bitwise_copy:
      if (d->value) copy->value = copy_expr_tree(static_cast<il_expr_node*>(d->value), flags, context);
      break;
    default:
      break;
  }
  // The pushed lifetime covers the copying of the operands; it is popped before the copy itself
  // looks for its enclosing lifetime.
  if (pushed) pop_object_lifetime();
  if (d->lifetime) {
    if (!(flags & cpf_no_statement_expressions)) {
      bool static_form = is_static_lifetime(d->lifetime) && !(d->init_flags[1] & dif1_destructible);
      find_enclosing_object_lifetime(copy, static_form, false);
    }
    // Ownership is recorded on both sides, and only when a lifetime was really pushed. Otherwise
    // the owning flag stays clear and lifetime_2 null, so the two agree.
    if ((d->init_flags[1] & dif1_owns_lifetime) && pushed) {
      pushed->dynamic_init_ref = copy;
      copy->init_flags[1] |= dif1_owns_lifetime;
      copy->lifetime_2 = pushed;
    }
  }
  if (flags & cpf_move_cleanup) {
    copy->words[0] = d->words[0];
    if (d->lifetime_2) remove_lifetime_from_parent(d->lifetime_2);
    unlink_init_from_object_lifetime(d);
  }
  if (flags & cpf_source_keeps_no_cleanup)
    d->words[0] = 0;
  else
    copy->words[0] = 0;
  // A reference to another initialization moves to that one's copy if this context has one, else
  // it keeps the source's target.
  if (d->dynamic_init_ref)
    if (il_dynamic_init* mapped = copy_context_lookup(context, d->dynamic_init_ref))
      copy->dynamic_init_ref = mapped;
  return copy;
}

il_dynamic_init* copy_dynamic_init_fresh(unsigned flags, il_dynamic_init* d) {
  copy_context context{};
  il_dynamic_init* copy = copy_dynamic_init(d, flags, &context);
  copy_context_free(&context);
  return copy;
}

// --- Wrappers ------------------------------------------------------------------------------------

il_expr_node* wrap_in_object_lifetime(il_expr_node* e, il_object_lifetime* l) {
  // The wrapper takes its type and value category from e, so it can stand wherever e stood. It
  // adopts e without copying it.
  il_expr_node* n = make_expr_node(enk_object_lifetime);
  n->type = e->type;
  copy_value_category(n, e);
  n->object_lifetime.expression = e;
  attach_object_lifetime(n, l, iek_expr_node);
  return n;
}

il_expr_node* copy_expr_to_file_scope(il_expr_node* e) {
  int saved_region = 0;
  // Everything allocated until the region is restored lands in the file scope, which also makes
  // the copiers duplicate local constants instead of sharing them.
  switch_to_file_scope_region(&saved_region);
  il_expr_node* result;
  if (e->kind == enk_object_lifetime) {
    il_object_lifetime* saved_lifetime = current_object_lifetime;
    // The copied wrapper's lifetime has to hang under the file scope's root; under the function's
    // current lifetime it would tie a lasting entry to a local one.
    current_object_lifetime = file_scope_root_lifetime();
    object_lifetime_kind kind = e->object_lifetime.lifetime
                                    ? e->object_lifetime.lifetime->lifetime_kind
                                    : OLK_EXPR_TEMPORARY;
    il_object_lifetime* pushed = push_new_object_lifetime(kind, nullptr, iek_none);
    il_expr_node* inner = copy_expr(e->object_lifetime.expression, 0);
    result = wrap_in_object_lifetime(inner, pushed);
    // The current lifetime is put back by assignment, not by a pop, so the wrapper keeps the
    // pushed lifetime even if nothing was attached to it.
    current_object_lifetime = saved_lifetime;
  } else {
    result = copy_expr(e, 0);
  }
  restore_region(saved_region);
  return result;
}

il_expr_node* copy_default_argument(il_param_type* param, bool a, bool b, bool c) {
  // A null parameter or one without a default yields an error node, so the result can be linked
  // into a list unchecked.
  il_expr_node* source = param ? param->default_arg : nullptr;
  il_expr_node* result;
  if (!source) {
    result = make_error_node();
  } else {
    // The outer lifetime wrapper is left behind, so the copy's temporaries attach to the lifetime
    // current at the place of use.
    if (source->kind == enk_object_lifetime && source->object_lifetime.expression)
      source = source->object_lifetime.expression;
    // c false gives cpf_no_statement_expressions whatever a and b are. With c true, b false gives
    // no flags, b true gives cpf_note_used, and a adds cpf_mark_copies to that.
    unsigned flags = !c ? cpf_no_statement_expressions : !b ? 0u
                     : a ? unsigned(cpf_note_used | cpf_mark_copies) : unsigned(cpf_note_used);
    result = copy_expr(source, flags);
  }
  result->position_flags |= 0x08;
  return result;
}

// Makes one node per parameter from first_param to the end of the list, in order. A parameter
// lacking a default contributes an error node, so positions still correspond.
il_expr_node* copy_default_arguments(il_param_type* first_param, bool a, bool b, bool c) {
  if (!first_param) return nullptr;
  il_expr_node* head = nullptr;
  il_expr_node** link = &head;
  for (il_param_type* p = first_param; p; p = p->next) {
    *link = copy_default_argument(p, a, b, c);
    link = &(*link)->next;
  }
  return head;
}

// Duplicates the chain in order, but whatever the capture records point at stays shared with the
// source.
il_lambda_capture* copy_lambda_captures(il_lambda_capture* captures) {
  il_lambda_capture* head = nullptr;
  il_lambda_capture** link = &head;
  for (il_lambda_capture* c = captures; c; c = c->next) {
    auto* copy = alloc_like_current<il_lambda_capture>();
    *copy = *c;
    copy->next = nullptr;
    *link = copy;
    link = &copy->next;
  }
  return head;
}
