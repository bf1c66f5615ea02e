/*
 * Walks expression, statement, constant and initializer nodes recursively and calls the hooks in
 * the caller's control block. traverse_expr, traverse_statement, traverse_constant and
 * traverse_dynamic_init call one another as the nodes require; the block carries the options down
 * and the stop flag back up, so a step with more work to do tests stop after a child returns.
 * Options decide whether constants are entered and whether an expression is walked whole or just
 * along the operands that lead to its object. visit_scope_type_lists stands apart: it takes no
 * control block, walks scopes instead, and moves current_scope_context while it does so.
 */
#include "cfe/il/il_traverse.h"

#include <cstring>

#include "cfe/driver/nesting.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

// Starts out false; while it is false, visit_scope_type_lists leaves a file scope right after the
// orphaned headers.
bool multiple_tus_merged;

namespace {

// Pre-hook frame shared by the four node kinds: false when the children
// must not be visited (stop or skip).
template <typename Node>
bool pre_visit(void (*hook)(Node*, traversal_control*), Node* node, traversal_control* b) {
  // With no pre-hook nothing can prune the node, so the children are always visited.
  if (hook) {
    hook(node, b);
    if (b->stop) return false;
    if (b->skip) {
      // Cleared at once so that the request covers this node alone. Left set, it would also prune
      // the next node whose pre-hook did not ask for it.
      b->skip = 0;
      return false;
    }
  }
  return true;
}

template <typename Node>
void post_visit(void (*hook)(Node*, traversal_control*), Node* node, traversal_control* b) {
  if (hook && !b->stop) hook(node, b);
}

// The frame every node kind shares: the pre-hook, the children unless it
// stopped or skipped them, the post-hook unless the traversal stopped.
template <typename Node, typename Children>
void framed(Node* node, void (*pre)(Node*, traversal_control*),
            void (*post)(Node*, traversal_control*), traversal_control* b, Children children) {
  if (pre_visit(pre, node, b)) {
    children();
    if (b->stop) return;
  } else if (b->stop) {
    return;
  }
  // Reached after a skip as well, so a pair of hooks that pushes and pops state stays balanced
  // unless the walk is stopped.
  post_visit(post, node, b);
}

// A chain of nodes linked through next, stopping on stop.
template <typename Node, typename Visit>
void each_in_chain(Node* first, traversal_control* b, Visit visit) {
  // next is read after the visit, so n must still be valid when visit returns, and nodes that a
  // hook links in behind n are visited too.
  for (Node* n = first; n; n = n->next) {
    visit(n);
    if (b->stop) return;
  }
}

// Reports the type and does not walk into it. The hook may set stop, so a caller with further
// children must test it afterwards.
void type_step(il_type* type, traversal_control* b) {
  if (b->type_hook && type) b->type_hook(type, b);
}

bool is_template_param_constant(const il_constant* c) {
  return c && c->kind == ck_template_param;
}

// Descends into a constant operand or initializer under the options.
void maybe_constant(il_constant* c, traversal_control* b) {
  if (!c) return;
  // visit_template_param_constants alone admits a constant that is itself a template parameter; an
  // aggregate that merely contains one is passed over, hooks and all.
  if (b->visit_constants || (b->visit_template_param_constants && is_template_param_constant(c)))
    traverse_constant(c, b);
}

// Stop is tested between children but not after the last one, because framed tests it as soon as
// this returns.
void expr_children(il_expr_node* e, traversal_control* b) {
  switch (e->kind) {
    case enk_operation:
      traverse_expr_list(e->operation.operands, b);
      break;
    case enk_constant:
      maybe_constant(e->constant, b);
      break;
    case enk_temp_init:
      if (e->dynamic_init) traverse_dynamic_init(b, e->dynamic_init);
      break;
    case enk_new_delete: {
      il_new_delete_supplement* s = e->new_delete;
      if (!s) break;
      type_step(s->type, b);
      if (b->stop) return;
      if (s->expression) traverse_expr(s->expression, b);
      if (b->stop) return;
      traverse_expr_list(s->placement_args, b);
      if (b->stop) return;
      // The initializers are visited in the order 1, 0, 2, not by index, and after the type, the
      // expression and the placement arguments. A hook that depends on order sees this sequence.
      if (s->dynamic_inits[1]) traverse_dynamic_init(b, s->dynamic_inits[1]);
      if (b->stop) return;
      if (s->dynamic_inits[0]) traverse_dynamic_init(b, s->dynamic_inits[0]);
      if (b->stop) return;
      if (s->dynamic_inits[2]) traverse_dynamic_init(b, s->dynamic_inits[2]);
      break;
    }
    case enk_lambda:
      if (e->lambda.dynamic_init) traverse_dynamic_init(b, e->lambda.dynamic_init);
      break;
    case enk_gcnew: {
      il_gcnew_supplement* s = e->gcnew;
      if (!s) break;
      type_step(s->type, b);
      if (b->stop) return;
      traverse_expr_list(s->args, b);
      if (b->stop) return;
      if (s->dynamic_init) traverse_dynamic_init(b, s->dynamic_init);
      break;
    }
    case enk_throw: {
      il_throw_supplement* s = e->throw_supp;
      if (!s) break;
      if (s->dynamic_init) traverse_dynamic_init(b, s->dynamic_init);
      if (b->stop) return;
      if (s->expression) traverse_expr(s->expression, b);
      break;
    }
    case enk_condition: {
      il_condition_supplement* s = e->condition;
      if (!s) break;
      if (s->dynamic_init) traverse_dynamic_init(b, s->dynamic_init);
      if (b->stop) return;
      if (s->expression) traverse_expr(s->expression, b);
      break;
    }
    case enk_object_lifetime:
      if (e->object_lifetime.expression) traverse_expr(e->object_lifetime.expression, b);
      break;
    case enk_typeid:
      type_step(e->typeid_part.type, b);
      if (b->stop) return;
      if (e->typeid_part.expression) traverse_expr(e->typeid_part.expression, b);
      break;
    case enk_sizeof_pack:
      // A nonzero second_byte ends the case with nothing visited; otherwise the operand is treated
      // like that of the two kinds below.
      if (e->size_query.second_byte) break;
      [[fallthrough]];
    case enk_runtime_sizeof:
    case enk_alignof:
      // The operand pointer is untyped, and operand_kind says whether it is a type or an
      // expression, so it must be tested before the cast. A type goes to the type hook and no
      // further.
      if (e->size_query.operand_kind)
        type_step(static_cast<il_type*>(e->size_query.operand), b);
      else if (e->size_query.operand)
        traverse_expr(static_cast<il_expr_node*>(e->size_query.operand), b);
      break;
    case enk_statement:
      if (e->statement) traverse_statement(e->statement, b);
      break;
    case enk_lowered_eh_construct:
      // The operands are walked for sub-kind 11 alone. Entries of the array may be null, so each
      // is tested.
      if (e->eh_sub_kind == 11) {  // ITY
        for (void* operand : e->lowered_eh.operands) {
          if (operand) traverse_expr(static_cast<il_expr_node*>(operand), b);
          if (b->stop) return;
        }
      }
      break;
    case enk_type_operand:
      type_step(e->type_operand.type, b);
      break;
    case enk_builtin_operation:
      traverse_expr_list(e->builtin.operands, b);
      break;
    case enk_braced_init_list:
      traverse_expr_list(e->braced_elements, b);
      break;
    case enk_c11_generic:
      traverse_expr_list(static_cast<il_expr_node*>(e->c11_generic.list), b);
      break;
    // Kinds not listed are leaves here: the hooks see the node and its type, but nothing below it.
    default:
      break;
  }
}

// Counts from 0 and yields null when the list is too short: with two operands, n = 1 gives the
// second and n = 2 gives null. traverse_if accepts that null, but a caller that reads the
// operand's type must test it first.
il_expr_node* nth_operand(il_expr_node* e, int n) {
  il_expr_node* o = e->operation.operands;
  while (o && n-- > 0) o = o->next;
  return o;
}

// Identity after skipping typerefs is tried first, so types_are_equivalent is called only when the
// two nodes differ.
bool same_or_equivalent(il_type* a, il_type* b) {
  return skip_typerefs(a) == skip_typerefs(b) || types_are_equivalent(a, b, 0);
}

void traverse_if(il_expr_node* e, traversal_control* b) {
  if (e && !b->stop) traverse_expr(e, b);
}

// Follows the operands through which a glvalue operation reaches its object, and leaves out those
// that merely compute something on the way, such as an index or a condition. For a comma that is
// the second operand.
void glvalue_operation_path(il_expr_node* e, traversal_control* b) {
  il_expr_node* first = nth_operand(e, 0);
  switch (e->operation.op) {
    case eok_indirect:
    case eok_crvadj:
    case eok_unbox:
    case eok_unbox_lvalue:
    case eok_base_class_cast:
    case eok_parens:
    case eok_dot_field:
    case eok_points_to_field:
    case eok_dot_pm:
    case eok_points_to_pm:
    case eok_cli_subscript:
      traverse_if(first, b);
      break;
    case eok_refcast:
    case eok_lvadj:
      // A cast that changes the type ends the path here; the operand is followed only if its type
      // matches that of the result.
      if (first && same_or_equivalent(e->type, first->type)) traverse_if(first, b);
      break;
    case eok_min:
    case eok_max:
      // Either operand can turn out to be the result, so both are followed.
      traverse_if(first, b);
      traverse_if(nth_operand(e, 1), b);
      break;
    case eok_comma:
    case eok_dot_static:
    case eok_points_to_static:
      traverse_if(nth_operand(e, 1), b);
      break;
    case eok_subscript:
      // Either operand of a subscript may be the pointer, as in p[2] and 2[p]. The flag picks that
      // one, and the index is not visited.
      traverse_if(e->operation.byte & opf2_pointer_second ? nth_operand(e, 1) : first, b);
      break;
    case eok_question:
      // Operand 0 is the condition and is not on the path. Both arms are, since either may be
      // chosen, except an arm of type void, such as a throw, which designates no object.
      for (int i = 1; i <= 2; ++i) {
        il_expr_node* arm = nth_operand(e, i);
        if (arm && !is_void_type(arm->type)) traverse_if(arm, b);
      }
      break;
    default:
      // An operator not listed above continues the path only if it is flagged as giving an lvalue,
      // and then through its first operand.
      if (e->operation.operation_flags & opf_cpp_lvalue_result) traverse_if(first, b);
      break;
  }
}

// The counterpart for results that are not glvalues, mainly pointers: it follows the operand that
// supplies the pointer value. Here an operator that is not listed ends the path.
void rvalue_operation_path(il_expr_node* e, traversal_control* b) {
  il_expr_node* first = nth_operand(e, 0);
  switch (e->operation.op) {
    case eok_address_of:
    case eok_base_class_cast:
    case eok_parens:
    case eok_pointer_subtract:
      traverse_if(first, b);
      break;
    case eok_cast:
      // Both types must be known to be pointers before their pointees are compared. A cast from
      // int* to char* ends the path, because the pointees differ.
      if (first &&
          ((is_pointer_type(e->type) && is_pointer_type(first->type)) ||
           (is_any_pointer_kind_type(e->type) && is_any_pointer_kind_type(first->type))) &&
          same_or_equivalent(pointed_to_type(e->type), pointed_to_type(first->type)))
        traverse_if(first, b);
      break;
    case eok_array_to_pointer:
      if (first && expr_is_glvalue(first)) traverse_if(first, b);
      break;
    case eok_pointer_add:
      // As with a subscript, the flag finds the pointer in p + 2 or 2 + p, and the integer is left
      // out.
      traverse_if(e->operation.byte & opf2_pointer_second ? nth_operand(e, 1) : first, b);
      break;
    case eok_comma:
    case eok_dot_static:
    case eok_points_to_static:
      traverse_if(nth_operand(e, 1), b);
      break;
    default:
      break;
  }
}

// The words of a for-each supplement by role.
struct for_each_view {
  // These fields are laid over il_for_each_supplement::words by a cast in traverse_statement, so
  // their order and sizes are a layout. Moving, adding or resizing one changes which words the
  // fields after it read.
  il_variable* first_variable;
  il_field* field;
  il_expr_node* expression;
  il_variable* second_variable;
  il_scope* scopes[2];
  il_variable* third_variable;
  uintptr_t iteration_kind;
  // How these are read depends on iteration_kind: for 1 and 4 a variable and two expressions, for
  // 2 one expression in the first word, for 3 the head of a chain of variables.
  uintptr_t kind_words[3];
};
// Checks that the view does not reach past the words; it cannot check that the order of the fields
// is right.
static_assert(sizeof(for_each_view) <= sizeof(il_for_each_supplement::words));

}  // namespace

// Wipes hooks, options, flags and hook_data alike, so it must be called before the caller fills in
// its own settings. A block on the stack would otherwise start with indeterminate hooks.
traversal_control* clear_traversal_control(traversal_control* block) {
  std::memset(block, 0, sizeof *block);
  return block;
}

void traverse_expr(il_expr_node* e, traversal_control* b) {
  check_nesting_depth("expression");
  // The type hook runs before the pre-hook, so it also sees the type of a node that the pre-hook
  // then skips. The node must not be null.
  if (b->type_hook) {
    if (e->type) b->type_hook(e->type, b);
    if (b->stop) return;
  }
  framed(e, b->expr_pre_hook, b->expr_post_hook, b, [&] {
    // traverse_designated_object comes back to traverse_expr through traverse_if, so the hooks
    // still run at each node, but just for nodes on the path.
    if (b->designated_object_only)
      traverse_designated_object(b, e);
    else
      expr_children(e, b);
  });
}

void traverse_expr_list(il_expr_node* first, traversal_control* b) {
  each_in_chain(first, b, [b](il_expr_node* e) { traverse_expr(e, b); });
}

void traverse_constant(il_constant* c, traversal_control* b) {
  check_nesting_depth("constant");
  // The origin expression stands in for the constant: the expression's hooks run, while the
  // constant's own hooks and the type hook for its type do not.
  if (b->visit_constant_origins && c->origin_expression) {
    traverse_expr(c->origin_expression, b);
    return;
  }
  if (b->type_hook && c->type) {
    b->type_hook(c->type, b);
    if (b->stop) return;
  }
  framed(c, b->constant_pre_hook, b->constant_post_hook, b, [&] {
    switch (c->kind) {
      case ck_address: {
        address_base_kind k = c->address.base_kind;
        // For these three kinds the untyped base is a type, which is why the kind must be tested
        // before the cast.
        if (b->type_hook && (k == abk_uuidof || k == abk_typeid || k == abk_cli_typeid)) {
          if (c->address.base) b->type_hook(static_cast<il_type*>(c->address.base), b);
          if (b->stop) return;
        }
        if (b->visit_constants && (k == abk_constant || k == abk_nonstring_constant) &&
            c->address.base)
          traverse_constant(static_cast<il_constant*>(c->address.base), b);
        break;
      }
      case ck_dynamic_init:
        if (c->dynamic_init) traverse_dynamic_init(b, c->dynamic_init);
        break;
      case ck_aggregate:
        // Walks the raw chain, in which a packed run is a single record, and passes over those
        // records. The other elements are visited as usual.
        if (b->plain_number_runs_skipped) {
          for (il_constant* e = c->aggregate.first_record; e && !b->stop; e = e->next)
            if (e->kind != ck_packed_run) traverse_constant(e, b);
          break;
        }
        // A packed run's elements are visited each in a record of its own
        // (a hook that changes one gets it its own record in the chain).
        visit_aggregate_elements(c, [b](il_constant* e) {
          traverse_constant(e, b);
          return !b->stop;
        });
        break;
      case ck_init_repeat:
        if (c->init_repeat.repeated) traverse_constant(c->init_repeat.repeated, b);
        break;
      case ck_template_param:
        if (!b->visit_template_param_constants) break;
        // The form selects which of the two untyped operands to read and whether it is an
        // expression or a constant. A form put in the wrong group would cast a node to the wrong
        // type.
        switch (c->template_param.form) {
          case 1:
            if (c->template_param.operand)
              traverse_expr(static_cast<il_expr_node*>(c->template_param.operand), b);
            break;
          case 4:
          case 5:
          case 11:
            if (c->template_param.operand)
              traverse_constant(static_cast<il_constant*>(c->template_param.operand), b);
            break;
          case 6:
          case 7:
          case 8:
          case 9:
          case 10:
          case 13:
            if (c->template_param.second_operand)
              traverse_expr(static_cast<il_expr_node*>(c->template_param.second_operand), b);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  });
}

// Takes the records as they are linked and does not expand packed runs, unlike the ck_aggregate
// case of traverse_constant: a run reaches the hooks as one ck_packed_run constant.
void traverse_aggregate_elements(il_constant* first, traversal_control* b) {
  each_in_chain(first, b, [b](il_constant* c) { traverse_constant(c, b); });
}

void traverse_dynamic_init(traversal_control* b, il_dynamic_init* d) {
  framed(d, b->dynamic_init_pre_hook, b->dynamic_init_post_hook, b, [&] {
    // value is untyped, and init_kind alone tells whether it is a constant or an expression.
    switch (d->init_kind) {
      case dik_constant:
        maybe_constant(static_cast<il_constant*>(d->value), b);
        break;
      case dik_expression:
      case dik_expression_4:
        if (d->value) traverse_expr(static_cast<il_expr_node*>(d->value), b);
        break;
      case dik_constructor:
        traverse_expr_list(d->ctor_args, b);
        break;
      case dik_nonconstant_aggregate:
        // Entered whatever the constant options say, unlike dik_constant, because the elements of
        // such an aggregate can hold dynamic initializers that traverse_constant goes on into.
        if (d->value) traverse_constant(static_cast<il_constant*>(d->value), b);
        break;
      case dik_bitwise_copy:
        if (d->value) traverse_expr(static_cast<il_expr_node*>(d->value), b);
        break;
      default:
        break;
    }
  });
}

void traverse_variable_init(il_variable* v, traversal_control* b) {
  // init_value is read as a dynamic initializer only when init_kind is 2; a variable of another
  // kind, or a null one, is passed over.
  if (v && v->init_kind == 2 && v->init_value)
    traverse_dynamic_init(b, static_cast<il_dynamic_init*>(v->init_value));
}

void traverse_scope_entity_exprs(traversal_control* b) {
  if (!current_scope_context) return;
  for (il_scope_entity_expr* r = current_scope_context->entity_exprs; r; r = r->next) {
    if (r->expression) traverse_expr(r->expression, b);
    if (b->stop) return;
  }
}

void traverse_statement_list(il_statement* first, traversal_control* b) {
  each_in_chain(first, b, [b](il_statement* s) { traverse_statement(s, b); });
}

void traverse_statement(il_statement* s, traversal_control* b) {
  check_nesting_depth("statement");
  // Each child is skipped when null and followed by the stop check.
  auto expr = [b](il_expr_node* e) {
    if (e) traverse_expr(e, b);
    return !b->stop;
  };
  auto stmt = [b](il_statement* st) {
    if (st) traverse_statement(st, b);
    return !b->stop;
  };
  auto init = [b](il_dynamic_init* d) {
    if (d) traverse_dynamic_init(b, d);
    return !b->stop;
  };
  auto var = [b](il_variable* v) {
    traverse_variable_init(v, b);
    return !b->stop;
  };
  if (!pre_visit(b->statement_pre_hook, s, b)) {
    // The same contract as framed: a skipped statement still gets its post-hook, a stopped walk
    // does not.
    if (b->stop) return;
    post_visit(b->statement_post_hook, s, b);
    return;
  }
  // go mirrors the stop flag. The helpers above return false once a hook has stopped the walk, and
  // the && chains then drop the remaining children while keeping the order from left to right.
  bool go = true;
  switch (s->kind) {
    case stmk_expr:
    case stmk_assigned_goto:
      go = expr(s->expression);
      break;
    case stmk_if:
      go = expr(s->expression) && stmt(s->if_part.then_statement) &&
           stmt(s->if_part.else_statement);
      break;
    case stmk_while:
      go = expr(s->expression) && stmt(s->body_only);
      break;
    case stmk_end_test_while:
      // The body comes before the test, the reverse of stmk_while, as in execution.
      go = stmt(s->body_only) && expr(s->expression);
      break;
    case stmk_return:
      // A return with an initializer has just that visited; the expression is looked at only when
      // return_init is null.
      go = s->return_init ? init(s->return_init) : expr(s->expression);
      break;
    case stmk_block:
      traverse_statement_list(s->block_part.first, b);
      if (b->stop) return;
      // These expressions belong to the scope and not to a statement, so they follow the
      // statements of the one block that is the scope's body. Nested blocks do not match, and
      // nothing matches unless current_scope_context is the scope being walked.
      if (current_scope_context && current_scope_context->body == s)
        traverse_scope_entity_exprs(b);
      go = !b->stop;
      break;
    case stmk_for: {
      auto* f = static_cast<il_for_loop*>(s->loop_part.supplement);
      go = stmt(f ? f->init : nullptr) && expr(s->expression) && stmt(s->loop_part.body) &&
           expr(f ? f->increment : nullptr);
      break;
    }
    case stmk_range_based_for: {
      auto* r = static_cast<il_range_based_for_supplement*>(s->loop_part.supplement);
      if (r)
        go = var(r->variables[0]) && var(r->variables[1]) && var(r->variables2[0]) &&
             var(r->variables2[1]) && expr(r->expressions[0]) && expr(r->expressions[1]);
      go = go && stmt(s->loop_part.body);
      break;
    }
    case stmk_for_each: {
      auto* raw = static_cast<il_for_each_supplement*>(s->loop_part.supplement);
      if (raw) {
        auto* f = reinterpret_cast<for_each_view*>(raw->words);
        // The expression is visited only when flags is nonzero; with zero the test is already true
        // and the chain goes on to the second variable.
        go = var(f->first_variable) && (!raw->flags || expr(f->expression)) &&
             var(f->second_variable) && var(f->third_variable);
        if (go) {
          switch (f->iteration_kind) {
            case 1:
            case 4:
              go = var(reinterpret_cast<il_variable*>(f->kind_words[0])) &&
                   expr(reinterpret_cast<il_expr_node*>(f->kind_words[1])) &&
                   expr(reinterpret_cast<il_expr_node*>(f->kind_words[2]));
              break;
            case 2:
              go = expr(reinterpret_cast<il_expr_node*>(f->kind_words[0]));
              break;
            case 3:
              for (auto* v = reinterpret_cast<il_variable*>(f->kind_words[0]); v && go;
                   v = v->next)
                go = var(v);
              break;
            default:
              break;
          }
        }
      }
      go = go && stmt(s->loop_part.body);
      break;
    }
    case stmk_switch_case:
      // Case values are plain constants, so without visit_constants they are left alone, though
      // the statement's own hooks still run.
      if (b->visit_constants && s->case_part.entry) {
        il_switch_case_entry* c = s->case_part.entry;
        if (c->case_value) traverse_constant(c->case_value, b);
        if (!b->stop && c->range_end) traverse_constant(c->range_end, b);
      }
      go = !b->stop;
      break;
    case stmk_switch:
      go = expr(s->expression) && stmt(s->loop_part.body);
      break;
    case stmk_init:
      go = init(s->init);
      break;
    case stmk_asm:
      if (s->asm_entry)
        for (il_asm_operand* o = s->asm_entry->operands; o && go; o = o->next)
          go = expr(o->operand);
      break;
    case stmk_try_block: {
      il_try_supplement* t = s->try_supp;
      if (!t) break;
      go = stmt(t->body);
      for (il_handler* h = t->handlers; h && go; h = h->next)
        go = init(h->dynamic_init) && stmt(h->body);
      go = go && stmt(t->statement);
      break;
    }
    case stmk_microsoft_try: {
      il_microsoft_try_supplement* m = s->ms_try;
      if (m) go = stmt(m->try_body) && expr(m->filter) && stmt(m->handler);
      break;
    }
    case stmk_set_vla_size:
      go = expr(s->vla_dimension ? s->vla_dimension->bound : nullptr);
      break;
    default:
      break;
  }
  if (!go) return;
  post_visit(b->statement_post_hook, s, b);
}

void traverse_designated_object(traversal_control* b, il_expr_node* e) {
  if (e->kind == enk_object_lifetime) {
    traverse_if(e->object_lifetime.expression, b);
    return;
  }
  // Anything other than an operation or an object lifetime node is where the path ends.
  if (e->kind != enk_operation) return;
  // With class_results_are_glvalues set, a class-typed result counts as an object itself, so the
  // path through it follows the glvalue rules.
  if (expr_is_glvalue(e) || (b->class_results_are_glvalues && is_class_type(e->type)))
    glvalue_operation_path(e, b);
  else
    rvalue_operation_path(e, b);
}

void visit_scope_type_lists(il_scope* s, void (*visit)(il_type* types)) {
  check_nesting_depth("scope");
  // visit is not told which scope a list belongs to, but it can read current_scope_context. That
  // is changed for an orphaned list or a routine body and put back afterwards; class, namespace
  // and nested scopes are walked under the context already in force.
  il_scope* saved = current_scope_context;
  if (s->kind == sck_file) {
    for (il_scope_orphaned_list_header* h = il_roots.orphaned_headers; h; h = h->next) {
      current_scope_context =
          h->owner && h->owner->region ? scope_of_region(h->owner->region) : nullptr;
      visit(h->types);
      current_scope_context = saved;
    }
    // A file scope is searched further only in C++, for the primary unit, and after a merge.
    // Otherwise the orphaned headers are all it contributes.
    if (!(type_modes.cplusplus && current_tu == primary_tu && multiple_tus_merged)) return;
  }
  for (il_routine* r = s->routines; r; r = r->next) {
    if (!r->region) continue;
    il_scope* body = scope_of_region(r->region);
    // A body with entries_present set is passed over, as is a routine that has no region.
    if (!body || body->entries_present) continue;
    current_scope_context = body;
    visit_scope_type_lists(body, visit);
    current_scope_context = saved;
  }
  // The list of a file, class or namespace scope is not itself passed to visit; it is just
  // searched below for classes whose member scopes lead further down.
  if (s->kind == sck_function || s->kind == sck_block) visit(s->types);
  if (type_modes.cplusplus) {
    for (il_type* t = s->types; t; t = t->next) {
      if ((t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union) &&
          t->class_part.class_supplement && t->class_part.class_supplement->member_scope)
        visit_scope_type_lists(t->class_part.class_supplement->member_scope, visit);
    }
    // An alias merely names another namespace, so it is not followed.
    for (il_namespace* n = s->namespaces; n; n = n->next)
      if (!n->is_alias && n->namespace_scope) visit_scope_type_lists(n->namespace_scope, visit);
  }
  for (il_scope* nested = s->nested_scopes; nested; nested = nested->next)
    visit_scope_type_lists(nested, visit);
}
