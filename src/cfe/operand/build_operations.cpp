/*
 * Builds the operand that results from a unary, binary, conditional or cast operation whose result
 * type the caller has already chosen. Operands are first finished, which settles member references
 * and applies conversions where asked. The building functions then pass errors through, try to
 * fold constant operands, and otherwise join the operands' expression nodes under a new operation
 * node. The surrounding expression context steers this: it decides whether pointer arithmetic may
 * fold, whether a result that does not fold is an error, and whether a folded constant also keeps
 * its expression form.
 */
#include "cfe/operand/build_operations.h"

#include "cfe/il/il_code.h"
#include "cfe/lex/tokens.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// Only the left type is examined, so an integer plus a pointer takes the table's operator for plus
// unless the caller puts the pointer on the left. A null left type goes straight to the table. A
// token that is not in the table comes back unchanged, so the answer is then a token number and
// not an operator kind.
int binary_operator_kind_for_token(il_type* left_type, int token) {
  if (left_type && is_error_type(left_type)) return eok_error;
  if (left_type && is_pointer_type(left_type)) {
    switch (token) {
      case tok_plus:
        return eok_pointer_add;
      case tok_minus:
        return eok_pointer_subtract;
      case tok_plus_equal:
        return eok_pointer_add_assign;
      case tok_minus_equal:
        return eok_pointer_subtract_assign;
      default:
        break;
    }
  }
  switch (token) {
// Each entry of the included table expands to one case, so listing a token twice would not
// compile.
#define OPERATION_TOKEN(tok, op) \
  case tok:                      \
    return op;
#include "cfe/operand/operation_tokens.def"
#undef OPERATION_TOKEN
    default:
      return token;
  }
}

void finish_designator(unsigned conversion_flags, operand* o, bool apply) {
  if (o->kind == ok_overload_set) subsystem_not_available("overloaded function names");
  // A member reference is turned into a member pointer even when apply is false; apply governs
  // only the conversions that follow.
  if (o->kind == ok_member_ref) make_member_pointer_operand(o, nullptr);
  if (apply) apply_operand_conversions(o, conversion_flags);
}

void finish_designator_and_convert(unsigned conversion_flags, operand* o) {
  finish_designator(conversion_flags, o, true);
}

void finish_operand(operand* o, bool keep_function, bool evaluated) {
  // The steps below rebuild the operand, so a copy is kept to merge its attributes back
  // afterwards.
  operand saved = *o;
  if (evaluated) {
    finish_designator_and_convert(0, o);
  } else if (o->kind == ok_overload_set || o->kind == ok_member_ref) {
    finish_designator(0, o, false);
  }
  // A prvalue, xvalue or braced list is wrapped in a node that makes it an lvalue, for callers
  // that need one. Errors and functions stay as they are.
  if (keep_function && !operand_is_error(o) && o->category != vc_function &&
      (operand_is_prvalue_or_xvalue(o) || o->kind == ok_braced_list)) {
    il_expr_node* node = make_lvalue_operation_node(eok_lvalue, o->type, operand_to_expr_node(o));
    make_lvalue_operand(o, node);
  }
  merge_operand_attributes(o, &saved, false, true);
  // Uses that are not withdrawn are marked as fetches whether or not the conversions were applied.
  for (pending_use* p = o->pending_uses; p; p = p->operand_next)
    if (!(p->use_flags & puf_withdrawn)) p->use_flags |= puf_rvalue_fetch;
}

void finish_operand_value(operand* o) { finish_operand(o, false, false); }

void make_unary_operation_operand(uint8_t op, il_type* type, operand* o, operand* out) {
  // The position is copied before out is written, so out may be the same operand as o.
  source_position pos = o->position;
  il_expr_node* node =
      make_operation_node(static_cast<expr_operator_kind>(op), type, operand_to_expr_node(o));
  make_expression_operand(out, node);
  out->position = pos;
}

void make_binary_operation_operand(uint8_t op, il_type* type, operand* left, operand* right,
                                   bool lvalue, operand* out) {
  source_position pos = left->position;
  // An error operator yields an error operand at the left operand's position, and no nodes are
  // built.
  if (op == eok_error) {
    make_error_operand(out);
    out->position = pos;
    return;
  }
  il_expr_node* l = operand_to_expr_node(left);
  il_expr_node* r = operand_to_expr_node(right);
  // Operands are passed as a list linked through next. Clearing the right one's link ends the
  // list, or stale nodes would count as further operands.
  l->next = r;
  r->next = nullptr;
  il_expr_node* node = lvalue
                           ? make_lvalue_operation_node(static_cast<expr_operator_kind>(op), type, l)
                           : make_operation_node(static_cast<expr_operator_kind>(op), type, l);
  if (lvalue) {
    make_lvalue_operand(out, node);
  } else {
    make_expression_operand(out, node);
  }
  out->position = pos;
}

void make_conditional_operand(operand* condition, operand* second, operand* third,
                              il_type* type, bool lvalue, uint8_t node_flag, operand* out) {
  il_expr_node* c = operand_to_expr_node(condition);
  il_expr_node* s = operand_to_expr_node(second);
  il_expr_node* t = operand_to_expr_node(third);
  // The three nodes form one list in the order condition, second, third, and the operation takes
  // its head.
  c->next = s;
  s->next = t;
  t->next = nullptr;
  il_expr_node* node = lvalue ? make_lvalue_operation_node(eok_question, type, c)
                              : make_operation_node(eok_question, type, c);
  // The caller's flag is added to those the node maker has set, not put in their place.
  node->operation.operation_flags |= node_flag;
  source_position pos = condition->position;
  make_operand_from_node(out, node);
  out->position = pos;
}

// The constant operation with its node kept as the expression form.
static void keep_expression_form(uint8_t op, il_type* type, operand* left, operand* right,
                                 operand* out) {
  // The result remains a constant; the node is only attached to it as its origin, and only when
  // the context asks for that.
  if (!expression_form_needed()) return;
  operand node_out;
  make_binary_operation_operand(op, type, left, right, false, &node_out);
  if (node_out.kind == ok_expression) out->constant.origin_expression = node_out.node;
}

static bool operand_is_vector(const operand* o) {
  return o->type && is_vector_or_vecreg_type(o->type);
}

// Note the parameter order: right comes before left. no_fold turns off folding and also the
// constant-expression error below, so a node is built even where a constant is required. The last
// parameter is ignored.
void build_binary_operation(operand* right, operand* left, uint8_t op, il_type* result_type,
                            bool no_fold, operand* out, const source_position* pos,
                            const source_position*) {
  // Collected before folding rewrites the operands, and added to the result at the end on both the
  // folded and the unfolded path.
  uint8_t nonconstant = left->nonconstant | right->nonconstant;
  if (operand_is_error(left) || operand_is_error(right)) {
    source_position p = left->position;
    make_error_operand(out);
    out->position = p;
    return;
  }
  bool try_fold = false;
  if (!no_fold) {
    // Pointer addition and subtraction fold only in a folding context. Other operators are tried
    // everywhere, except on vector operands.
    if (op == eok_pointer_add || op == eok_pointer_subtract)
      try_fold = fold_context();
    else
      try_fold = !operand_is_vector(left) && !operand_is_vector(right);
  }
  bool folded = false;
  if (try_fold) {
    fold_operand_to_constant(left);
    fold_operand_to_constant(right);
    bool both = left->kind == ok_constant && right->kind == ok_constant;
    bool gnu_difference = op == eok_pointer_difference && op_gnu_c();
    if (both || gnu_difference) {
      if (both && op == eok_error) {
        source_position p = left->position;
        make_error_operand(out);
        out->position = p;
        return;
      }
      if (both) {
        il_constant result;
        init_constant(&result, ck_error);
        int not_constant = 0;
        // A fold that fails is not reported here: folded stays false and the code below decides
        // between an error and an ordinary node.
        if (fold_binary_in_context(op, &left->constant, &right->constant, result_type, pos,
                                   &result, &not_constant)) {
          // Writing out may overwrite an operand if the caller passes the same object, so copies
          // are kept for the position and the expression form.
          operand saved_left = *left;
          operand saved_right = *right;
          make_constant_operand(out, &result);
          out->type = result_type;
          out->category = vc_prvalue;
          out->position = saved_left.position;
          keep_expression_form(op, result_type, &saved_left, &saved_right, out);
          folded = true;
        }
      }
    }
  }
  if (!folded) {
    // Reached also when both operands are constants but their operation did not fold.
    if (must_be_constant() && !no_fold) {
      expr_error_at(28, pos);
      source_position p = left->position;
      make_error_operand(out);
      out->position = p;
      return;
    }
    make_binary_operation_operand(op, result_type, left, right, false, out);
    if (out->kind == ok_expression) {
      bool one_past = false;
      int message = 0;
      // The operation is kept either way. A failed check is an error for a vector subscript and a
      // warning for other operators.
      if (!check_constant_pointer_arithmetic(out->node, &one_past, &message)) {
        if (op == eok_vector_subscript)
          expr_error_at(message, pos);
        else
          expr_warning_at(message, pos);
      }
    }
  }
  out->nonconstant |= nonconstant;
}

void build_binary_operation_simple(operand* right, operand* left, uint8_t op,
                                   il_type* result_type, operand* out,
                                   const source_position* pos) {
  build_binary_operation(right, left, op, result_type, false, out, pos, nullptr);
}

void build_unary_operation(uint8_t op, operand* o, il_type* result_type,
                           const source_position* pos, operand* out) {
  uint8_t nonconstant = o->nonconstant;
  if (operand_is_error(o)) {
    source_position p = o->position;
    make_error_operand(out);
    out->position = p;
    return;
  }
  // Address-of works on the object and not on its value, so its operand must not be replaced by a
  // constant.
  if (op != eok_address_of) {
    fold_operand_to_constant(o);
    if (o->kind == ok_constant) {
      il_constant result;
      init_constant(&result, ck_error);
      int not_constant = 0;
      // For unary minus on the constant 5, a successful fold makes out the constant -5 of type
      // result_type, and no operation node is needed unless the expression form is wanted.
      if (fold_unary_in_context(op, &o->constant, result_type, pos, &result, &not_constant)) {
        operand saved = *o;
        make_constant_operand(out, &result);
        out->type = result_type;
        out->category = vc_prvalue;
        out->position = saved.position;
        if (expression_form_needed()) {
          operand form;
          make_unary_operation_operand(op, result_type, &saved, &form);
          if (form.kind == ok_expression) out->constant.origin_expression = form.node;
        }
        out->nonconstant |= nonconstant;
        return;
      }
    }
  }
  // Any operation that was not folded ends here when a constant is required.
  if (must_be_constant()) {
    expr_error_at(28, pos);
    source_position p = o->position;
    make_error_operand(out);
    out->position = p;
    return;
  }
  make_unary_operation_operand(op, result_type, o, out);
  out->nonconstant |= nonconstant;
}

void make_cast_operand(il_type* target, operand* o, int cast_kind, bool is_explicit) {
  if (is_reference_type(target)) subsystem_not_available("casts to reference types");
  operand saved = *o;
  // Outside constant expressions, a class type on either side leaves the operand without the usual
  // conversions.
  bool evaluated = in_constant_expression_context() ||
                   (!is_class_type(target) && !is_class_type(o->type));
  finish_operand(o, false, evaluated);
  if (!operand_is_error(o)) {
    // Must be worked out after the operand is finished and before it is replaced by the cast,
    // which hides that it was a constant.
    bool constant_cast = o->kind == ok_constant && operand_is_prvalue_or_xvalue(o) &&
                         !is_class_type(target);
    // An explicit cast to the operand's own type adds no node, while an implicit one still does.
    if (is_explicit && same_types_for_operands(o->type, target)) {
      // Nothing to build.
    } else {
      il_expr_node* node = operand_to_expr_node(o);
      if (is_class_type(target) && cast_kind != 4 && cast_kind != 5 && cast_kind != 7)
        subsystem_not_available("class temporaries made by casts");
      il_expr_node* cast = make_operation_node(cast_kind == 7 ? eok_dynamic_cast : eok_cast,
                                               target, node);
      uint8_t& flags = cast->operation.operation_flags;
      flags = static_cast<uint8_t>(flags & ~cnf_compiler_generated);
      if (!is_explicit) flags |= cnf_compiler_generated;
      make_operand_from_node(o, cast);
      // The cast node is built first and then folded, so a constant operand can become a constant
      // again.
      if (constant_cast) fold_operand_via_template_constant(o);
    }
  }
  merge_operand_attributes(o, &saved, is_explicit, true);
  // Done after the merge, which works from the saved operand, and on every path: even a cast that
  // built nothing no longer counts as an identifier.
  o->flags &= static_cast<uint8_t>(~of_identifier);
}
