/*
 * Turns operands into addresses, references and lvalues by rewriting the operand in place.
 * make_address_operand is the shared core: it rejects bit-fields, tries to fold the lvalue to an
 * address constant, and otherwise builds an address or reference node. address_of_operand and
 * make_reference_operand sort out functions and prvalues before they call it. Functions that
 * rebuild an operand copy it first, so that its attributes can be merged or copied back
 * afterwards. lvalue_form_of_expression works on expression trees instead, either only answering
 * whether a node is an lvalue or also marking it as one.
 */
#include "cfe/operand/addresses.h"

#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// Whether the node designates a bit-field: itself, or through parentheses,
// commas, conditionals (either arm) and assignments or prefix increments
// (their left operand), which pass the lvalue through. The left operand of
// a compound assignment or increment may lack its lvalue mark (`stored`).
static bool designates_bit_field_node(const il_expr_node* node, bool stored = false) {
  if (!node || node->kind != enk_operation) return false;
  const il_expr_node* first = node->operation.operands;
  switch (node->operation.op) {
    case eok_parens:
      return designates_bit_field_node(first, stored);
    case eok_comma:
      return first && designates_bit_field_node(first->next, stored);
    case eok_question:
      // The arms are asked without `stored`, so an arm that is itself an assignment needs its own
      // lvalue or xvalue mark.
      if ((!stored && !(node->expr_flags & (ef_is_lvalue | ef_is_xvalue))) || !first || !first->next) return false;
      return designates_bit_field_node(first->next) || designates_bit_field_node(first->next->next);
    case eok_assign: case eok_add_assign: case eok_subtract_assign: case eok_multiply_assign:
    case eok_divide_assign: case eok_remainder_assign: case eok_shift_left_assign: case eok_shift_right_assign:
    case eok_and_assign: case eok_or_assign: case eok_xor_assign: case eok_pre_increment: case eok_pre_decrement:
      // Passing true lets an unmarked inner assignment count: in `(s.b += 1) += 2` the outer node
      // is marked, the parentheses hand `stored` on, and the inner `+=` leads to `s.b`.
      return (stored || (node->expr_flags & (ef_is_lvalue | ef_is_xvalue))) && designates_bit_field_node(first, true);
    default:
      return node_bit_field(node) != nullptr;
  }
}

bool operand_is_bit_field(const operand* o) {
  if (o->kind != ok_expression) return false;
  return designates_bit_field_node(o->node);
}

// On true the operand has become an error operand and the caller must stop. A null pos reports at
// the operand's own position.
bool check_address_of_bit_field(operand* o, const source_position* pos) {
  if (!operand_is_bit_field(o)) return false;
  expr_error_at(140, pos ? pos : &o->position);
  set_error_operand(o);
  return true;
}

// An automatic object: an automatic or register variable or a parameter.
bool expression_designates_local(const il_expr_node* node) {
  if (!node || node->kind != enk_variable || !node->variable) return false;
  storage_class sc = node->variable->sclass;
  // A parameter is recognised by its param_type, whatever storage class it has.
  return sc == sc_auto || sc == sc_register || node->variable->param_type != nullptr;
}

// Ends in one of three ways: an address constant, an address or reference node, or an error
// operand. The unnamed last argument has no effect.
void make_address_operand(operand* o, bool reference, bool rvalue_reference,
                          const source_position* pos, unsigned) {
  if (operand_is_error(o)) return;
  if (check_address_of_bit_field(o, pos)) return;
  operand saved = *o;
  il_expr_node* node = operand_to_expr_node(o);
  il_constant c;
  init_constant(&c, ck_error);
  bool folded = false;
  // A string literal is a constant operand and yet an lvalue, so its address may be folded; other
  // constants are not tried.
  bool string_lvalue = o->kind == ok_constant && o->constant.kind == ck_string &&
                       operand_is_lvalue(o);
  if (fold_context() && (o->kind == ok_expression || string_lvalue))
    folded = fold_lvalue_to_address_constant(node, &c, 0) != 0;
  // An address that did not fold is an error where a constant is required, except that GNU C lets
  // the address of an automatic object through to become an ordinary node.
  if (!folded && strict_constant_context() && context_tracks_constness() &&
      !(op_gnu_c() && expression_designates_local(node))) {
    operand_error(28, o);
    return;
  }
  il_expr_node* address = nullptr;
  il_type* reference_type = nullptr;
  // Worked out while o still has the type referred to; the rebuild below replaces it.
  if (reference)
    reference_type = rvalue_reference ? make_rvalue_reference_type(o->type) : make_reference_type(o->type);
  // The node is built even for a folded address when the context wants the expression form; it
  // then becomes the constant's origin_expression. Without a fold it is built in any case, so
  // make_expression_operand below always has a node.
  if (expression_form_needed() || !folded) {
    if (reference) {
      address = make_reference_node(node);
      address->type = reference_type;
    } else {
      address = make_address_of_node(node);
    }
    // No position means that no operator was written, as when make_reference_operand calls, so the
    // node is marked as generated.
    if (!pos && address->kind == enk_operation)
      address->operation.operation_flags |= eof_compiler_generated;
  }
  if (folded && reference) c.type = reference_type;
  if (folded) {
    c.origin_expression = address;
    make_constant_operand(o, &c);
  } else {
    make_expression_operand(o, address);
  }
  merge_operand_attributes(o, &saved, false, true);
  // Set after the merge, so that the position of a written operator wins over that of the saved
  // operand.
  if (pos) o->position = *pos;
  set_pending_use_flags(o->pending_uses, puf_address);
  // Cleared after the merge, which could bring the marks back: an address is neither a literal nor
  // a bare name, even if its operand was.
  o->flags2 &= static_cast<uint8_t>(~of2_literal);
  o->flags &= static_cast<uint8_t>(~of_identifier);
}

void address_of_operand(operand* o, const source_position* pos) {
  // A function takes the function-to-pointer conversion here, whereas make_reference_operand sends
  // functions through make_address_operand.
  if (o->category == vc_function) {
    function_to_pointer_conversion(pos, o, 0, false);
    return;
  }
  make_address_operand(o, false, false, pos, 0);
}

void make_reference_operand(bool rvalue_reference, operand* o) {
  if (operand_is_error(o)) return;
  if (operand_is_lvalue(o) || o->category == vc_function || operand_is_xvalue(o)) {
    make_address_operand(o, true, rvalue_reference, nullptr, 0);
    return;
  }
  // A prvalue: a reference node of its expression (a constant in a node of
  // its own).
  operand saved = *o;
  il_expr_node* node = make_reference_node(operand_to_expr_node(o));
  // Only the rvalue case needs a new type; otherwise the one given by make_reference_node stands.
  if (rvalue_reference) node->type = make_rvalue_reference_type(saved.type);
  make_expression_operand(o, node);
  merge_operand_attributes(o, &saved, false, true);
}

// The operand must already be a pointer, as its type is not tested here.
void make_indirection_operand(operand* o) {
  if (operand_is_error(o)) return;
  operand saved = *o;
  make_lvalue_operand(o, make_indirection_node(operand_to_expr_node(o)));
  copy_operand_attributes_and_uses(o, &saved);
}

void note_operand_modified(operand* o, bool read_too) {
  if (o->kind == ok_expression) {
    bool one_past = false;
    int message = 0;
    // A failed check only warns, with the message number it filled in; the operand stays usable
    // and its pending uses are still updated below.
    if (!check_constant_pointer_arithmetic(o->node, &one_past, &message))
      expr_warning_at(message, &o->position);
  }
  replace_pending_use_flags(o->pending_uses, read_too ? puf_value : puf_reference,
                            puf_reference);
}

// Two conditional arms that are lvalues of compatible types.
static bool conditional_arms_are_lvalues(bool strip_casts, il_expr_node* a, il_expr_node* b,
                                         il_type** out_type) {
  bool la = false, lb = false;
  // Both arms are only checked, so nothing is marked if the answer turns out to be no. A null arm
  // answers false, which returns before its type is read.
  lvalue_form_of_expression(a, &la, true, true, strip_casts, nullptr);
  lvalue_form_of_expression(b, &lb, true, true, strip_casts, nullptr);
  if (!la || !lb) return false;
  il_type* ta = a->type;
  il_type* tb = b->type;
  // Qualifiers must agree too: `c ? i : ci` with an int and a const int is no lvalue. Arms of the
  // same class are accepted without comparing qualifiers, and the first arm's type is then the
  // result.
  bool same = types_are_equivalent(ta, tb, 0) &&
              get_type_qualifiers(ta, 0) == get_type_qualifiers(tb, 0);
  if (!same && !(is_class_type(ta) && classes_are_same(ta, tb))) return false;
  if (out_type) *out_type = ta;
  return true;
}

il_expr_node* lvalue_form_of_expression(il_expr_node* node, bool* is_lvalue, bool check_only,
                                        bool allow_comma, bool strip_casts, il_type** out_type) {
  // The recursion is as deep as the expression is nested, so the depth is checked on each entry.
  check_nesting_depth("expression");
  *is_lvalue = false;
  if (!node) return node;
  switch (node->kind) {
    case enk_variable:
    case enk_temp_init:
    case enk_error:
    case enk_param_ref:
      *is_lvalue = true;
      break;
    case enk_operation: {
      il_expr_node* first = node->operation.operands;
      il_expr_node* second = first ? first->next : nullptr;
      switch (node->operation.op) {
        // These are lvalues whatever their operands are, so the operands are neither visited nor
        // marked.
        case eok_indirect:
        case eok_ref_indirect:
        case eok_lvalue_cast:
        case eok_refcast:
        case eok_assign:
        case eok_add_assign:
        case eok_subtract_assign:
        case eok_multiply_assign:
        case eok_divide_assign:
        case eok_remainder_assign:
        case eok_shift_left_assign:
        case eok_shift_right_assign:
        case eok_and_assign:
        case eok_or_assign:
        case eok_xor_assign:
        case eok_pointer_add_assign:
        case eok_pointer_subtract_assign:
        case eok_points_to_field:
        case eok_subscript:
          *is_lvalue = true;
          break;
        case eok_parens:
        case eok_base_class_cast:
        case eok_derived_class_cast:
        case eok_dot_static:
        case eok_points_to_static:
          // For a static member the second operand decides, since the member does not live in the
          // object on the left; the other operators here pass on their first operand.
          lvalue_form_of_expression(node->operation.op == eok_dot_static ||
                                            node->operation.op == eok_points_to_static
                                        ? second
                                        : first,
                                    is_lvalue, check_only, allow_comma, strip_casts, nullptr);
          break;
        case eok_comma:
          // In C a comma counts only when the caller allows it; in C++ it always passes its right
          // operand through.
          if (op_cplusplus() || allow_comma)
            lvalue_form_of_expression(second, is_lvalue, check_only, allow_comma, strip_casts,
                                      nullptr);
          break;
        case eok_min:
        case eok_max: {
          bool a = false, b = false;
          lvalue_form_of_expression(first, &a, check_only, allow_comma, strip_casts, nullptr);
          lvalue_form_of_expression(second, &b, check_only, allow_comma, strip_casts, nullptr);
          *is_lvalue = a && b;
          break;
        }
        case eok_dot_field:
          // `x.f` is an lvalue only if `x` is, whereas a field reached through a pointer is one
          // unconditionally.
          lvalue_form_of_expression(first, is_lvalue, check_only, allow_comma, strip_casts,
                                    nullptr);
          break;
        case eok_question: {
          il_expr_node* third = second ? second->next : nullptr;
          il_type* type = nullptr;
          *is_lvalue = conditional_arms_are_lvalues(strip_casts, second, third, &type);
          // The arms were only checked above, so marking them takes a second walk. Each call
          // overwrites *is_lvalue, possibly under a stricter allow_comma than the check used,
          // hence the assignment after them.
          if (*is_lvalue && !check_only) {
            lvalue_form_of_expression(second, is_lvalue, false, allow_comma, strip_casts,
                                      nullptr);
            lvalue_form_of_expression(third, is_lvalue, false, allow_comma, strip_casts,
                                      nullptr);
            *is_lvalue = true;
            node->type = type;
          }
          break;
        }
        case eok_cast:
          if (strip_casts)
            lvalue_form_of_expression(first, is_lvalue, check_only, allow_comma, strip_casts,
                                      nullptr);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  // Reached as the recursion returns, so operands are marked before the nodes that pass them
  // through.
  if (*is_lvalue && !check_only) node->expr_flags |= ef_is_lvalue;
  if (*is_lvalue && out_type) *out_type = node->type;
  return node;
}

void make_glvalue_operand(operand* o) {
  if (operand_is_error(o)) return;
  if (o->kind == ok_expression) {
    bool is_lvalue = false;
    // Commas in C and stripped casts are not accepted here, and check_only leaves the node itself
    // unmarked.
    lvalue_form_of_expression(o->node, &is_lvalue, true, false, false, nullptr);
    if (is_lvalue) {
      operand saved = *o;
      make_lvalue_operand(o, o->node);
      copy_operand_attributes_and_uses(o, &saved);
      return;
    }
  }
  subsystem_not_available("class temporaries");
}
