#include "cfe/class/implicit_members.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/conditional_operator.h"

#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/conditions.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

void prepare_condition_operand(operand* o) {
  // A class condition converts to bool through a conversion function.
  if (ex_cplusplus() && is_class_type(o->type) && !convert_class_operand_to_bool(o)) return;
  apply_operand_conversions(o, 0);
  if (o->kind == ok_error) return;
  convert_condition_operand(o);
}

namespace {

// Which arm a constant condition leaves unevaluated: 2 the second, 3 the
// third, 0 none.
int unevaluated_arm(const operand* condition) {
  if (condition->kind != ok_constant) return 0;
  return operand_is_null_value(condition) ? 2 : 3;
}

// Scans one arm; an arm that a constant condition does not select is not
// evaluated.
void scan_arm(operand* arm, int min_precedence, bool unevaluated) {
  expr_context* ctx = curr_expr_context;
  uint8_t saved_evaluated = ctx ? ctx->potentially_evaluated : 0;
  uint8_t saved_conditional = ctx ? ctx->conditionally_evaluated : 0;
  if (ctx) {
    ctx->conditionally_evaluated = 1;
    if (unevaluated) ctx->potentially_evaluated = 0;
  }
  scan_expression_token(arm, nullptr, min_precedence, 0);
  if (ctx) {
    ctx->potentially_evaluated = saved_evaluated;
    ctx->conditionally_evaluated = saved_conditional;
  }
}

void make_void_arm(operand* arm) {
  if (arm->kind == ok_error) return;
  if (is_void_type(arm->type)) return;
  apply_operand_conversions(arm, 0);
  cast_operand_to_type(get_void_type(), arm, &arm->position, false, false, true, false, 0);
}

// The result type of the two arms under the C rules; false after an error
// (the arms are then left as they are).
bool c_result_type(operand* second, operand* third, const source_position* pos,
                   il_type** out_type, int* wrap_width) {
  il_type* t2 = second->type;
  il_type* t3 = third->type;
  if ((ex_gnu_c() || ex_microsoft()) && (is_void_type(t2) || is_void_type(t3))) {
    make_void_arm(second);
    make_void_arm(third);
    *out_type = get_void_type();
    return true;
  }
  apply_operand_conversions(second, 0);
  apply_operand_conversions(third, 0);
  if (second->kind == ok_error || third->kind == ok_error) return false;
  t2 = second->type;
  t3 = third->type;
  if (is_any_pointer_kind_type(t2) || is_any_pointer_kind_type(t3)) {
    il_type* composite;
    if (!composite_pointer_type(second, third, pos, 0, &composite)) return false;
    convert_operands_to_composite(second, composite, third);
    *out_type = composite;
    return true;
  }
  if (is_ptr_to_member_type(t2) || is_ptr_to_member_type(t3)) {
    il_type* composite;
    if (!composite_member_pointer_type(second, third, pos, &composite)) return false;
    convert_operands_to_composite(second, composite, third);
    *out_type = composite;
    return true;
  }
  if (is_arithmetic_type(t2) && is_arithmetic_type(t3)) {
    il_type* common = usual_arithmetic_conversion_type(second, third);
    *wrap_width = operation_wrap_width(second, third);
    bool second_signed = is_signed_integer_type(t2), third_signed = is_signed_integer_type(t3);
    convert_operand_to_type_implicit(common, second, false);
    convert_operand_to_type_implicit(common, third, false);
    wrap_converted_operand(second, second_signed, *wrap_width);
    wrap_converted_operand(third, third_signed, *wrap_width);
    *out_type = common;
    return true;
  }
  if (same_types_for_operands(t2, t3) &&
      (is_class_type(t2) || is_vector_or_vecreg_type(t2) || is_void_type(t2))) {
    *out_type = t2;
    return true;
  }
  if (!is_error_type(t2) && !is_error_type(t3))
    expr_diag_at_type_type(42, ds_error, pos, t2, t3);
  return false;
}

// Whether operand `from` can be converted to match `to` (the arm of
// another type, one of them a class): to an lvalue of to's type when `to`
// is an lvalue and `from` an lvalue of the same or a derived class; to a
// prvalue of to's type when the classes are related (from's the same or
// derived); otherwise by an implicit conversion to to's prvalue type.
// 0 no, 1 yes, 2 ambiguous; *target and *lvalue say to what.
int arm_conversion(operand* from, operand* to, il_type** target, bool* lvalue) {
  il_type* t1 = from->type;
  il_type* t2 = to->type;
  const bool classes = is_class_type(t1) && is_class_type(t2);
  const uint8_t q1 = get_type_qualifiers(t1, 0) & (tq_const | tq_volatile);
  const uint8_t q2 = get_type_qualifiers(t2, 0) & (tq_const | tq_volatile);
  const bool more_qualified = (q1 & ~q2) == 0;
  *lvalue = false;
  if (classes && operand_is_lvalue(to) && !operand_is_xvalue(to) && operand_is_lvalue(from) &&
      !operand_is_xvalue(from) && class_is_same_or_derived(t1, t2) && more_qualified) {
    *target = t2;
    *lvalue = true;
    return 1;
  }
  if (classes && (class_is_same_or_derived(t1, t2) || class_is_same_or_derived(t2, t1))) {
    if (!class_is_same_or_derived(t1, t2) || !more_qualified) return 0;
    *target = rvalue_type(t2);
    return 1;
  }
  il_type* prvalue = is_class_type(t2) ? rvalue_type(t2) : decayed_type(t2, to);
  implicit_conversion ic{};
  int rank = implicit_conversion_sequence(from, nullptr, prvalue, nullptr, &ic);
  if (rank >= icr_no_conversion) return 0;
  *target = prvalue;
  return ic.standard.ambiguous ? 2 : 1;
}

// Class arms of different types: the one that converts to the other's
// type is converted (981 when both do, 42 when neither does); false after
// an error.
bool convert_class_arms(operand* second, operand* third, const source_position* pos) {
  if (types_are_equivalent(second->type, third->type, 0)) return true;
  il_type* to_third = nullptr;
  il_type* to_second = nullptr;
  bool third_lvalue = false, second_lvalue = false;
  const int a = arm_conversion(second, third, &to_third, &third_lvalue);
  const int b = arm_conversion(third, second, &to_second, &second_lvalue);
  if (a && b) {
    expr_diag_at_type_type(981, ds_error, pos, second->type, third->type);
    return false;
  }
  if (!a && !b) {
    if (!is_error_type(second->type) && !is_error_type(third->type))
      expr_diag_at_type_type(42, ds_error, pos, second->type, third->type);
    return false;
  }
  operand* arm = a ? second : third;
  il_type* target = a ? to_third : to_second;
  const bool lvalue = a ? third_lvalue : second_lvalue;
  if (lvalue) {
    // The base-class subobject, still an lvalue.
    if (!types_are_equivalent(rvalue_type(arm->type), rvalue_type(target), 0) &&
        !convert_object_to_member_class(arm, rvalue_type(target), false, pos, true))
      return false;
    if (get_type_qualifiers(target, 0) != get_type_qualifiers(arm->type, 0)) {
      il_expr_node* node = operand_to_expr_node(arm);
      make_lvalue_operand(arm, make_lvadj_node(node, target));
    }
  } else if (is_class_type(target)) {
    // A base part, or another class through its conversion function or
    // the target's converting constructor.
    convert_operand_to_class(arm, target, false, 0);
  } else if (is_class_type(arm->type)) {
    convert_class_operand_to_nonclass(arm, target, 0);
  } else {
    convert_operand_to_type_implicit(target, arm, false);
  }
  return arm->kind != ok_error;
}

// A throw expression (perhaps parenthesized) as an arm.
bool is_throw_arm(const operand& o) {
  const il_expr_node* e = o.kind == ok_expression ? o.node : nullptr;
  e = without_parens(e);
  return e && e->kind == enk_throw;
}

// In a lambda, "c ? K : K" with K an enclosing const variable it did not
// capture: K's value stands for its object, and with both arms objects of
// one type the result is that object too (a throw arm takes the other's).
bool arms_name_uncaptured_object(const operand& second, const operand& third) {
  const bool marked_second = (second.flags2 & of2_uncaptured_value) != 0;
  const bool marked_third = (third.flags2 & of2_uncaptured_value) != 0;
  if (!marked_second && !marked_third) return false;
  if (is_throw_arm(second) || is_throw_arm(third)) return true;
  if (!(marked_second || operand_is_lvalue(&second)) || !(marked_third || operand_is_lvalue(&third))) return false;
  return second.type && third.type && types_are_equivalent(second.type, third.type, teq_ignore_qualifiers);
}

void combine_arms(operand* condition, operand& cond, operand& second, operand& third,
                  const source_position& question, operand* result);

}  // namespace

void scan_conditional_operator(operand* condition, operand* result) {
  source_position question = current_token.position;
  next_token();
  bool middle_omitted = ex_gnu_mode() && current_token.kind == tok_colon;
  operand cond = *condition;
  operand second;
  if (middle_omitted) {
    apply_operand_conversions(&cond, 0);
    bool changed = false;
    duplicate_operand(&cond, &second, 0, &changed);
  }
  prepare_condition_operand(&cond);
  int unevaluated = unevaluated_arm(&cond);
  if (!middle_omitted) {
    raise_context_paren_depth();
    scan_arm(&second, prec_whole, unevaluated == 2);
    lower_context_paren_depth();
  }
  if (!require_token(tok_colon, 53)) {
    make_error_operand(result);
    result->position = condition->position;
    return;
  }
  operand third;
  int third_level = ex_cplusplus() && !ex_cfront() ? prec_assignment : prec_conditional;
  scan_arm(&third, third_level, unevaluated == 3);
  if (cond.kind == ok_error || second.kind == ok_error || third.kind == ok_error) {
    make_error_operand(result);
    result->position = condition->position;
    return;
  }
  const bool uncaptured = ex_cplusplus() && arms_name_uncaptured_object(second, third);
  combine_arms(condition, cond, second, third, question, result);
  if (uncaptured && result->kind != ok_error) result->flags2 |= of2_uncaptured_value;
}

namespace {

// The result of the scanned arms: its type and value category, each arm
// converted to it.
void combine_arms(operand* condition, operand& cond, operand& second, operand& third,
                  const source_position& question, operand* result) {
  il_type* type = nullptr;
  if (ex_cplusplus() && is_throw_arm(second) != is_throw_arm(third)) {
    // "c ? x : throw e": the other arm's type and value category.
    operand* other = is_throw_arm(second) ? &third : &second;
    if (!is_void_type(other->type)) {
      const bool lvalue = operand_is_lvalue(other) && !is_array_type(skip_typerefs(other->type)) &&
                          !is_routine_type(skip_typerefs(other->type));
      if (!lvalue && is_class_type(other->type) && operand_is_xvalue(other))
        convert_operand_to_class(other, rvalue_type(other->type), false, 0);
      else if (!lvalue)
        apply_operand_conversions(other, 0);
      if (other->kind == ok_error) {
        make_error_operand(result);
        result->position = condition->position;
        return;
      }
      il_type* arm_type = lvalue ? other->type : rvalue_type(other->type);
      build_conditional(&cond, &second, &third, arm_type, lvalue, is_class_type(arm_type), false, 0, &question,
                        result);
      result->position = condition->position;
      result->flags &= static_cast<uint8_t>(~of_identifier);
      return;
    }
  }
  if (ex_cplusplus()) {
    if ((is_class_type(second.type) || is_class_type(third.type)) && !is_void_type(second.type) &&
        !is_void_type(third.type)) {
      if (!convert_class_arms(&second, &third, &question)) {
        make_error_operand(result);
        result->position = condition->position;
        return;
      }
      // Same class, not both lvalues of it: a prvalue, each arm a copy
      // (a temporary initialized by the copy constructor where the copy is
      // not bitwise).
      // (One class with different qualifiers: the less qualified arm was
      // converted to the other's prvalue type above. A volatile object is
      // not copied by the copy constructor.)
      const bool volatile_arm =
          ((get_type_qualifiers(second.type, 0) | get_type_qualifiers(third.type, 0)) & tq_volatile) != 0;
      if (is_class_type(second.type) &&
          (types_are_equivalent(second.type, third.type, 0) ||
           (!volatile_arm &&
            types_are_equivalent(remove_type_qualifiers(second.type), remove_type_qualifiers(third.type), 0))) &&
          !(operand_is_lvalue(&second) && operand_is_lvalue(&third) &&
            operand_is_xvalue(&second) == operand_is_xvalue(&third))) {
        il_type* cls = rvalue_type(second.type);
        for (operand* arm : {&second, &third}) {
          // An xvalue arm is moved from, an lvalue copied.
          if (!operand_is_lvalue(arm) && !operand_is_xvalue(arm)) continue;
          convert_operand_to_class(arm, cls, false, 0);
          // A bitwise copy is a temporary too, destroyed as the other
          // arm's is: the value alone left the copy undestroyed.
          il_expr_node* made = nullptr;
          if (arm->kind != ok_error && !operand_temp_init_node(arm, &made) && class_needs_destruction(cls)) {
            operand saved = *arm;
            il_expr_node* node = make_temp_init_node(cls, make_expression_dynamic_init(operand_to_expr_node(arm)),
                                                     false, false);
            make_expression_operand(arm, node);
            copy_operand_attributes_and_uses(arm, &saved);
          }
        }
        if (second.kind == ok_error || third.kind == ok_error) {
          make_error_operand(result);
          result->position = condition->position;
          return;
        }
        build_conditional(&cond, &second, &third, cls, false, true, false, 0, &question, result);
        result->position = condition->position;
        result->flags &= static_cast<uint8_t>(~of_identifier);
        return;
      }
    }
    // Two lvalues of one type give an lvalue of it, arrays and functions
    // too: "c ? a : b" of two char[3] is a char[3] (sizeof 3), which a
    // reference to the array binds.
    bool same = types_are_equivalent(second.type, third.type, 0) != 0;
    if (same && operand_is_lvalue(&second) && operand_is_lvalue(&third) && !is_void_type(second.type)) {
      build_conditional(&cond, &second, &third, second.type, true, false, false, 0, &question, result);
      result->position = condition->position;
      result->flags &= static_cast<uint8_t>(~of_identifier);
      return;
    }
    // Two arithmetic or enumeration arms of one type give a prvalue of
    // that type, not its promotion: "c ? 'a' : 'b'" is a char, and chooses
    // an overload for char.
    if (is_arithmetic_type(second.type) && is_arithmetic_type(third.type)) {
      apply_operand_conversions(&second, 0);
      apply_operand_conversions(&third, 0);
      if (second.kind == ok_error || third.kind == ok_error) {
        make_error_operand(result);
        result->position = condition->position;
        return;
      }
      if (types_are_equivalent(second.type, third.type, 0)) {
        build_conditional(&cond, &second, &third, second.type, false, false, false, 0, &question, result);
        result->position = condition->position;
        result->flags &= static_cast<uint8_t>(~of_identifier);
        return;
      }
    }
  }
  int wrap_width = 0;
  if (!c_result_type(&second, &third, &question, &type, &wrap_width)) {
    make_error_operand(result);
    result->position = condition->position;
    return;
  }
  build_conditional(&cond, &second, &third, type, false, false, false, 0, &question, result);
  wrap_operation_result(result, wrap_width, false);
  result->position = condition->position;
  result->flags &= static_cast<uint8_t>(~of_identifier);
}

}  // namespace
