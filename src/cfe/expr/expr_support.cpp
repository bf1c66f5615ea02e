/*
 * Decides where an expression stops, keeps parser state in the current expression context, and
 * converts and checks operands whose value is thrown away. Much of it meets in curr_expr_context:
 * the parenthesis depth counted here decides whether ">" ends an expression, and operands queued
 * here are handed back one at a time. Detaching sets that pointer to null, so most readers treat a
 * missing context as a normal case. For a discarded operand the conversion runs first and the
 * warnings then look at the converted result; what is learned about a comma node is stored in the
 * node itself.
 */
#include "cfe/expr/expr_support.h"

#include "cfe/decl/entity_flags.h"
#include "cfe/expr/braced_init.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_node_marks.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/expr_queries.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/types/types.h"

// Gives the level of a token standing after an operand, so "*", "&" and "(" have their binary or
// postfix meaning here. Zero means the token cannot continue an expression, and expression_ends_at
// relies on that.
int operator_precedence(token_kind kind) {
  switch (kind) {
    case tok_lbracket:
    case tok_lparen:
    case tok_dot:
    case tok_arrow:
    case tok_plus_plus:
    case tok_minus_minus:
      return prec_postfix;
    case tok_dot_star:
    case tok_arrow_star:
      return prec_pm;
    case tok_star:
    case tok_slash:
    case tok_percent:
      return prec_multiplicative;
    case tok_plus:
    case tok_minus:
      return prec_additive;
    case tok_shift_left:
    case tok_shift_right:
      return prec_shift;
    case tok_less:
    case tok_greater:
    case tok_less_equal:
    case tok_greater_equal:
      return prec_relational;
    case tok_equal_equal:
    case tok_exclaim_equal:
      return prec_equality;
    case tok_min_op:
    case tok_max_op:
      return prec_min_max;
    case tok_amp:
      return prec_bitwise_and;
    case tok_caret:
      return prec_bitwise_xor;
    case tok_bar:
      return prec_bitwise_or;
    case tok_amp_amp:
      return prec_logical_and;
    case tok_bar_bar:
      return prec_logical_or;
    case tok_question:
      return prec_conditional;
    case tok_equal:
    case tok_star_equal:
    case tok_slash_equal:
    case tok_percent_equal:
    case tok_plus_equal:
    case tok_minus_equal:
    case tok_shift_left_equal:
    case tok_shift_right_equal:
    case tok_amp_equal:
    case tok_caret_equal:
    case tok_bar_equal:
      return prec_assignment;
    case tok_comma:
      return prec_comma;
    default:
      return 0;
  }
}

namespace {

// ">>" closes two template argument lists in C++11 and in Microsoft mode
// from version 1400.
bool shift_right_closes_template_lists() {
  return ex_cpp11() || (ex_microsoft() && ex_microsoft_version() >= 1400);
}

}  // namespace

// Tells whether the token leaves the operand read so far complete for a caller at min_precedence.
// With min_precedence 13, a second "-" in "a - b - c" (level 13) ends the right operand "b", which
// groups to the left. With min_precedence 2, a second "=" in "a = b = c" does not end it, which
// groups to the right.
bool expression_ends_at(token_kind kind, int min_precedence, unsigned flags) {
  int level = operator_precedence(kind);
  if (level == 0) return true;
  if (kind == tok_comma && (flags & sef_comma_ends)) return true;
  if (level < min_precedence) return true;
  bool right_associative = level == prec_conditional || level == prec_assignment;
  if (level == min_precedence && !right_associative) return true;
  // In a template argument list, ">" closes the list only at parenthesis depth 0. In "A<(x > y)>"
  // the first ">" is met at depth 1 and compares; the second is met at depth 0 and ends the
  // argument.
  if (kind == tok_greater || (kind == tok_shift_right && shift_right_closes_template_lists())) {
    const expr_context* ctx = curr_expr_context;
    if (ctx && ctx->parser.in_template_argument_list && ctx->parser.paren_depth == 0)
      return true;
  }
  return false;
}

// The saved record holds the only link to the old chain made here, so it must live until
// reattach_expr_context and must not be reused for a nested detach.
void detach_expr_context(detached_context* saved) {
  saved->chain = curr_expr_context;
  curr_expr_context = nullptr;
}

// Overwrites the current pointer without popping anything, so contexts pushed while detached must
// be finished before this call.
void reattach_expr_context(const detached_context* saved) { curr_expr_context = saved->chain; }

// Meant for the time between detach and reattach, once a new context has been pushed; with either
// side null it does nothing.
void inherit_context_settings(const detached_context* saved) {
  expr_context* ctx = curr_expr_context;
  const expr_context* old = saved->chain;
  if (!ctx || !old) return;
  // Settings cross to a context of another scope only if the old one has a lifetime.
  if (old->scope_number != ctx->scope_number && old->lifetime == nullptr) return;
  ctx->use_flag_extra = old->use_flag_extra;
  ctx->inherited_flag_19 = old->inherited_flag_19;
  ctx->inherited_word = old->inherited_word;
  ctx->local_entity_tail = old->local_entity_tail;
}

// A context must be current. The pointers replace whatever was queued before; nothing is appended.
void set_prescanned_operands(expr_list_element* first, expr_list_element* last) {
  expr_context* ctx = curr_expr_context;
  ctx->parser.prescanned_first = first;
  ctx->parser.prescanned_last = last;
}

bool prescanned_operands_pending() {
  const expr_context* ctx = curr_expr_context;
  return ctx && ctx->parser.prescanned_first;
}

// Returns false, leaving result untouched, when nothing is queued; otherwise it removes the head
// and turns it into the operand.
bool take_prescanned_operand(operand* result) {
  expr_context* ctx = curr_expr_context;
  if (!ctx || !ctx->parser.prescanned_first) return false;
  expr_list_element* e = ctx->parser.prescanned_first;
  if (e->kind == elk_deferred) {
    // Expansion works on the queue itself, so the head must be read again before it is unlinked.
    expand_deferred_init_list_part(e);
    e = ctx->parser.prescanned_first;
  }
  ctx->parser.prescanned_first = e->next;
  // The tail is cleared along with the last element, so an empty queue does not keep a pointer to
  // an element already handed out.
  if (!e->next) ctx->parser.prescanned_last = nullptr;
  e->next = nullptr;
  if (e->kind == elk_braced_list) {
    make_braced_list_operand(result, e);
    return true;
  }
  take_element_operand(e, result, true);
  return true;
}

void raise_context_paren_depth() {
  if (curr_expr_context) ++curr_expr_context->parser.paren_depth;
}

// Stops at zero, so an unmatched call cannot take the depth below the value that
// expression_ends_at tests for.
void lower_context_paren_depth() {
  if (curr_expr_context && curr_expr_context->parser.paren_depth)
    --curr_expr_context->parser.paren_depth;
}

namespace {

// The node forms whose discarded volatile lvalue is read in C++11.
bool node_reads_volatile(const il_expr_node* node) {
  if (!node) return false;
  if (node->kind == enk_variable) return true;
  if (node->kind != enk_operation) return false;
  switch (node->operation.op) {
    case eok_indirect:
    case eok_subscript:
    case eok_dot_field:
    case eok_points_to_field:
    case eok_dot_pm:
    case eok_points_to_pm:
      return true;
    // A comma expression has the value of its right operand, so that one alone decides.
    case eok_comma:
      return node_reads_volatile(node->operation.operands ? node->operation.operands->next
                                                           : nullptr);
    // Both branches must qualify: if one is of another form, the whole conditional is not read.
    case eok_question: {
      const il_expr_node* cond = node->operation.operands;
      const il_expr_node* second = cond ? cond->next : nullptr;
      const il_expr_node* third = second ? second->next : nullptr;
      return node_reads_volatile(second) && node_reads_volatile(third);
    }
    default:
      return false;
  }
}

}  // namespace

bool reads_volatile_lvalue(const operand* o) {
  if (o->kind != ok_expression || o->category != vc_glvalue) return false;
  if (!type_involves_volatile(o->type)) return false;
  return node_reads_volatile(o->node);
}

// Leaves the operand alone in C. In the volatile case aoc_keep_lvalue is omitted, which lets the
// conversion fetch the value; otherwise the lvalue stays unread.
void discarded_value_conversion(operand* o, bool no_volatile_read) {
  if (!ex_cplusplus()) return;
  if (!no_volatile_read && (ex_cpp11() || ex_gnu_cpp()) && reads_volatile_lvalue(o)) {
    apply_operand_conversions(o, aoc_keep_function | aoc_keep_array);
    return;
  }
  apply_operand_conversions(o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
}

// Searches the enclosing contexts too, but not a chain that has been detached.
bool expr_context_in_default_argument() {
  for (const expr_context* c = curr_expr_context; c; c = c->previous)
    if (c->parser.in_default_argument) return true;
  return false;
}

il_routine* current_function_routine() {
  if (function_scope_depth < 0 || !scope_stack) return nullptr;
  return scope_stack[function_scope_depth].routine;
}

namespace {

// The constant scan finds whatever has an effect (assignments, calls,
// increments, volatile accesses).
bool node_has_effect(const il_expr_node* n) {
  return scan_expr_with_constant_hooks(const_cast<il_expr_node*>(n), nullptr) != 0;
}

// Whether a left operand of a comma has an effect. A comma chain is
// examined once: each comma node keeps its answer, and the left spine of a
// chain is walked without recursion.
bool comma_operand_has_effect(il_expr_node* n) {
  if (!is_operation(n, eok_comma)) return node_has_effect(n);
  // Holds the comma nodes passed on the way down. At 64 entries the walk stops and the remaining
  // left part is scanned as a whole, so longer chains still get an answer.
  il_expr_node* spine[64];
  int depth = 0;
  il_expr_node* c = n;
  bool effect = false;
  for (;;) {
    // A stored answer covers the node's whole subtree, so the descent can stop here. Changing the
    // operands afterwards would leave it stale.
    if (c->flag_word & enm_effect_known) {
      effect = (c->flag_word & enm_has_effect) != 0;
      break;
    }
    il_expr_node* left = first_operand(c);
    if (depth == 64 || !is_operation(left, eok_comma)) {
      effect = node_has_effect(left) || node_has_effect(second_operand(c));
      c->flag_word |= enm_effect_known | (effect ? enm_has_effect : 0u);
      break;
    }
    spine[depth++] = c;
    c = left;
  }
  // Going back up, each node adds its right operand to the answer from below. For "(f(), a), b"
  // the inner comma yields true because of the call, and the outer one takes that over without
  // scanning "b".
  while (depth > 0) {
    il_expr_node* up = spine[--depth];
    effect = effect || node_has_effect(second_operand(up));
    up->flag_word |= enm_effect_known | (effect ? enm_has_effect : 0u);
  }
  return effect;
}

}  // namespace

void warn_if_call_result_unused(const il_expr_node* node, const source_position* position) {
  if (!ex_gnu_mode() || !node) return;
  // The value of a comma expression is its right operand's (the left ones
  // were checked as they were read).
  while (is_operation(node, eok_comma)) node = second_operand(node);
  while (is_operation(node, eok_parens)) node = first_operand(node);
  // A class result is a temporary initialized by the call.
  if (node->kind == enk_temp_init && node->dynamic_init && node->dynamic_init->init_kind == dik_expression &&
      node->dynamic_init->value)
    node = static_cast<const il_expr_node*>(node->dynamic_init->value);
  // The range test depends on the call operators being contiguous in the enumeration, from
  // eok_call to eok_points_to_pm_call.
  if (node->kind != enk_operation || node->operation.op < eok_call || node->operation.op > eok_points_to_pm_call)
    return;
  // Typedefs are stripped again after each step, so a call through a typedef of a function pointer
  // still reaches the routine type that carries the attribute.
  const il_expr_node* callee = first_operand(node);
  il_type* t = callee && callee->type ? skip_typerefs(callee->type) : nullptr;
  if (t && t->kind == tk_pointer) t = skip_typerefs(t->pointer.pointee);
  if (t && t->kind == tk_ptr_to_member) t = skip_typerefs(t->ptr_to_member.member_type);
  if (t && t->kind == tk_routine && t->routine.routine_supplement &&
      (t->routine.routine_supplement->routine_type_flags_2 & rtf2_warn_unused_result))
    expr_warning_at(1749, position);
}

void check_discarded_value(operand* o) {
  // Conversion comes before the error test so that an operand it turns into an error gets no
  // further warnings.
  discarded_value_conversion(o, false);
  if (o->kind == ok_error || is_error_type(o->type)) return;
  if (o->kind == ok_expression) warn_if_call_result_unused(o->node, &o->position);
  const expr_context* ctx = curr_expr_context;
  if (ctx && ctx->type_of_operand) return;
  if (o->kind == ok_constant) {
    // A constant that stands for a template parameter is exempt from the warning.
    if (o->constant.kind != ck_template_param) expr_warning_at(175, &o->position);
    return;
  }
  if (o->kind != ok_expression || !o->node) return;
  const il_expr_node* node = o->node;
  while (is_operation(node, eok_comma)) {
    // One left operand with an effect silences the no-effect warning for the whole expression;
    // otherwise the last right operand is judged below.
    if (comma_operand_has_effect(first_operand(node))) return;
    node = second_operand(node);
  }
  // A cast to void states that the value is dropped on purpose, so it is accepted even without an
  // effect.
  if (is_operation(node, eok_cast) && is_void_type(node->type)) return;
  if (node->flag_word & enm_discarded_call) return;
  if (!node_has_effect(node)) expr_warning_at(175, &o->position);
}
