/*
 * Settles the types of conditions, comparisons and the ?: operator, and turns operands into the
 * form those need. A controlling expression goes through convert_condition_operand, which leaves
 * it as bool where that type is enabled and otherwise only checks that it can be tested. For two
 * pointer operands, one of the composite functions picks the common type, and
 * convert_operands_to_composite then brings both sides to it. build_conditional expects arms
 * already converted to the result type, and either folds the whole expression to one arm or builds
 * a node. Mode switches and curr_expr_context steer these choices, and failures end in a message
 * with a false or 0 answer, or in an error operand.
 */
#include "cfe/operand/conditions.h"

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// Comparisons and logical operators yield bool when that type is enabled and int otherwise. A
// preprocessor expression without bool is the exception: it gets long in C++ and before C99, and
// long long from C99 on.
il_type* boolean_result_type() {
  if (op_bool_type_enabled()) return get_bool_type();
  if (!curr_expr_context || curr_expr_context->kind != eck_pp_expression)
    return get_integer_type(ik_int);
  if (op_cplusplus() || fe_settings.std_version < 199901) return get_integer_type(ik_long);
  return get_integer_type(ik_long_long);
}

// A constant that is the address of an entity that may be absent (weak).
static bool address_of_possibly_absent_entity(const il_constant* c) {
  if (c->kind != ck_address) return false;
  // Weak entities are marked by their attributes, which the declarations
  // record on the entity; an entity without a name is never weak.
  return false;
}

// Works in place: the operand is decayed and folded, then converted to bool or, without a bool
// type, checked to be scalar. An answer of 0 means that the operand must not be used as a
// condition.
int convert_condition_operand(operand* o) {
  // An assignment written in an extra pair of parentheses is meant.
  if (o->kind == ok_expression && o->node && o->node->kind == enk_operation &&
      o->node->operation.op == eok_assign && !(o->flags2 & of2_parenthesized)) {
    // The assigned value is the second operand of the assignment. A constant there, as in "if (a =
    // 0)", makes the test pointless and earns a warning, while "if (a = b)" gets only a remark.
    il_expr_node* value = o->node->operation.operands ? o->node->operation.operands->next : nullptr;
    bool constant_value = value && value->kind == enk_constant;
    if (constant_value)
      expr_warning_at(1780, &o->position);
    else
      expr_remark_at(1780, &o->position);
  }
  apply_operand_conversions(o, 0);
  if (fold_context()) fold_operand_to_constant(o);
  // The copy is taken after decay and folding but before the conversion to bool, which rewrites
  // the operand. The position for warning 237 and the attributes merged back at the end come from
  // it.
  operand saved = *o;
  // This has to be decided while the operand still has its pointer type, because after the
  // conversion to bool nothing shows that it was a constant address.
  bool constant_condition = false;
  if (!op_cpp11_constexpr() && o->kind == ok_constant && o->category == vc_prvalue &&
      (is_pointer_type(o->type) || is_ptr_to_member_type(o->type)) &&
      !address_of_possibly_absent_entity(&o->constant))
    constant_condition = true;
  if (op_bool_type_enabled()) {
    if (!is_bool_type(o->type)) {
      conversion_info info;
      clear_conversion_info(&info);
      il_expr_node* node = o->kind == ok_expression ? o->node : nullptr;
      il_constant* c = o->kind == ok_constant ? &o->constant : nullptr;
      // An operand that is already an error ends here without a second message.
      if (operand_is_error(o)) return 0;
      if (!standard_conversion_possible(o->type, node, c, get_bool_type(), 713, 0, &info)) {
        operand_error(713, o);
        return 0;
      }
      convert_operand_to_type_implicit(get_bool_type(), o, false);
    }
  } else if (!(o->type && (is_ptr_to_member_type(o->type) || is_template_param_type(o->type)))) {
    // Without a bool type the operand keeps its own type and only has to be scalar. Pointers to
    // members and template parameter types skip even that test.
    if (!require_scalar_operand(o)) return 0;
  }
  // The warning waits until the operand has passed the checks above, so a rejected condition gets
  // its error alone.
  if (constant_condition) expr_warning_at(237, &saved.position);
  merge_operand_attributes(o, &saved, false, true);
  return 1;
}

// Equivalent scalar types match at once, and others by size and alignment. A 4-byte int and a
// 4-byte unsigned of equal alignment match, but int and float of the same size do so only in
// Microsoft mode.
bool scalar_types_layout_compatible(il_type* a, il_type* b) {
  // The alignments are asked of the types as written, before skip_typerefs replaces them.
  uint32_t align_a = type_alignment(a), align_b = type_alignment(b);
  il_type* sa = skip_typerefs(a);
  il_type* sb = skip_typerefs(b);
  if (!is_scalar_type(sa) || !is_scalar_type(sb)) return false;
  if (sa == sb || types_are_equivalent(sa, sb, 0)) return true;
  if ((op_microsoft() || (!is_floating_point_type(sa) && !is_floating_point_type(sb))) &&
      !is_bool_type(sa)) {
    if (sa->size == sb->size && align_a == align_b) return true;
    // Microsoft mode also accepts an integer or pointer a with an integer b of any size. The order
    // of the arguments therefore matters: a pointer a passes with a short b, but not the other way
    // round.
    if (op_microsoft() && (is_integer_type(sa) || is_pointer_type(sa)) && is_integer_type(sb))
      return true;
  }
  return false;
}

// --- Composite types -----------------------------------------------------------------------

static bool operand_may_be_null(const operand* o) {
  return o->kind == ok_constant && may_be_null_pointer_constant(&o->constant);
}

static bool points_to_void(const il_type* t) {
  return is_plain_pointer_type(t) && is_void_type(pointed_to_type(t));
}

// Whether the source operand converts to the target pointer type.
static bool converts_to(operand* source, il_type* target, conversion_info* info) {
  // Clearing first makes info describe this attempt alone. A true answer can still leave a message
  // in info, meaning that the conversion works but has to be diagnosed, so callers look at both.
  clear_conversion_info(info);
  il_expr_node* node = source->kind == ok_expression ? source->node : nullptr;
  il_constant* c = source->kind == ok_constant ? &source->constant : nullptr;
  return pointer_conversion_possible(info, source->type, node, c, target, 0,
                                     op_strict() ? 1 : 0, 42) != 0;
}

// First come the cases that need no conversion, then each side is tried as the target for the
// other, then in C++ a third type with both sides' qualifiers. The type found is finally rebuilt
// so that no qualifier of either pointee is lost.
bool composite_pointer_type(operand* left, operand* right, const source_position* pos,
                            unsigned, il_type** out_type) {
  il_type* lt = left->type;
  il_type* rt = right->type;
  *out_type = get_error_type();
  // A pointer to an error type has been through a failure already, so the answer is a success with
  // an error pointee, and error 42 is not given on top.
  if ((is_plain_pointer_type(lt) && is_error_type(pointed_to_type(lt))) ||
      (is_plain_pointer_type(rt) && is_error_type(pointed_to_type(rt)))) {
    *out_type = make_pointer_type(get_error_type());
    return true;
  }
  // A null pointer constant takes the other side's type.
  if (is_plain_pointer_type(lt) && !is_plain_pointer_type(rt) && operand_may_be_null(right)) {
    *out_type = lt;
    return true;
  }
  if (is_plain_pointer_type(rt) && !is_plain_pointer_type(lt) && operand_may_be_null(left)) {
    *out_type = rt;
    return true;
  }
  // info must describe the conversion toward chosen at every point below, because its message is
  // given at the end. It is read only once chosen is set, which takes a successful converts_to.
  conversion_info info;
  il_type* chosen = nullptr;
  bool c_mode = !op_cplusplus();
  // In C, void * does not give way to an object pointer: for int * and a void * variable this
  // direction is skipped, and the next test converts the left side, giving void *.
  if (is_plain_pointer_type(lt) &&
      !(c_mode && (operand_may_be_null(right) || (points_to_void(rt) && !points_to_void(lt)))) &&
      converts_to(right, lt, &info))
    chosen = lt;
  if (!chosen && is_plain_pointer_type(rt) &&
      !(c_mode && (operand_may_be_null(left) || (points_to_void(lt) && !points_to_void(rt)))) &&
      converts_to(left, rt, &info))
    chosen = rt;
  // Prefer the direction that needs no message (toward the more qualified
  // pointee: int * == const int *).
  if (chosen == lt && info.message && is_plain_pointer_type(rt) &&
      !(c_mode && (operand_may_be_null(left) || (points_to_void(lt) && !points_to_void(rt))))) {
    // The reverse direction gets its own record, so that info still fits lt when the second try is
    // no better.
    conversion_info other;
    if (converts_to(left, rt, &other) && !other.message) {
      chosen = rt;
      info = other;
    }
  }
  // C++: B * and const D * meet at const B *, the pointer that carries both
  // sides' qualifiers (neither converts to the other as written).
  if (!chosen && !c_mode && is_plain_pointer_type(lt) && is_plain_pointer_type(rt)) {
    // With B * and const D *, q is const. The first target is const B *, which both sides reach,
    // and the loop stops. With the operands swapped, const D * is tried first and fails for B *,
    // and the second round finds const B *.
    uint8_t q = get_type_qualifiers_for_language(pointed_to_type(lt)) |
                get_type_qualifiers_for_language(pointed_to_type(rt));
    for (il_type* side : {lt, rt}) {
      il_type* target = make_pointer_type(make_qualified_type(pointed_to_type(side), q));
      conversion_info to_target;
      // Both sides have to reach the target without a message. A conversion that is merely
      // tolerated does not count here.
      if (converts_to(left, target, &info) && !info.message && converts_to(right, target, &to_target) &&
          !to_target.message) {
        chosen = target;
        break;
      }
    }
  }
  if (!chosen) {
    // Strict C reports 42 with the configured severity. If that is below ds_discretionary, the
    // operation goes on with the left type; otherwise it fails as in the other modes.
    if (op_strict() && c_mode) {
      if (expr_diag_permitted(strict_discretionary_severity, 42))
        diag_at_type_type(strict_discretionary_severity, 42, pos, lt, rt);
      if (strict_discretionary_severity < ds_discretionary) {
        *out_type = lt;
        return true;
      }
    } else if (expr_errors_permitted()) {
      error_at_type_type(42, pos, lt, rt);
    }
    return false;
  }
  // The chosen type is final unless both sides are pointers of different types, in which case the
  // pointee and its qualifiers are worked out again.
  il_type* result = chosen;
  if (is_plain_pointer_type(lt) && is_plain_pointer_type(rt) &&
      !types_are_equivalent(lt, rt, 0)) {
    il_type* other = chosen == lt ? rt : lt;
    il_type* other_pointee = pointed_to_type(other);
    uint8_t q = get_type_qualifiers_for_language(pointed_to_type(chosen)) |
                get_type_qualifiers_for_language(other_pointee);
    // The other side's pointee is the starting point, with the qualifiers of both added. For int *
    // and const int *, chosen is const int *, the pointee taken is int, q is const, and the result
    // is const int * again.
    il_type* pointee = chosen == lt ? pointed_to_type(rt) : pointed_to_type(lt);
    // Between classes the composite points to the base the other side
    // converted to, never to the derived class.
    if (points_to_void(chosen) || (!c_mode && is_class_type(skip_typerefs(pointed_to_type(chosen))) &&
                                   !types_are_equivalent(pointed_to_type(chosen), pointee, teq_ignore_qualifiers)))
      pointee = pointed_to_type(chosen);
    result = make_pointer_type(q ? make_qualified_type(pointee, q) : pointee);
  }
  // A conversion accepted with a message is reported only now, when the composite type is certain,
  // and only as a warning.
  if (info.message) expr_diag_at_type_type(info.message, ds_warning, pos, lt, rt);
  *out_type = result;
  return true;
}

// Two member pointers meet at the type that one of them converts to, and a single one takes over a
// null constant or nullptr on the other side.
bool composite_member_pointer_type(operand* left, operand* right, const source_position* pos,
                                   il_type** out_type) {
  il_type* lt = left->type;
  il_type* rt = right->type;
  bool lm = is_ptr_to_member_type(lt), rm = is_ptr_to_member_type(rt);
  *out_type = get_error_type();
  il_type* chosen = nullptr;
  if (lm && rm) {
    // The same type, or the pointer to a member of a base converted to
    // the derived class's.
    conversion_info info;
    // Each attempt starts from a cleared record. For int B::* and int D::*, with D derived from B,
    // the conversion of the right side to the left type fails, the reverse one works, and int D::*
    // is chosen.
    clear_conversion_info(&info);
    if (types_are_equivalent(lt, rt, 0)) chosen = lt;
    else if (member_pointer_conversion_possible(rt, nullptr, nullptr, lt, 0, &info)) chosen = lt;
    else if (clear_conversion_info(&info), member_pointer_conversion_possible(lt, nullptr, nullptr, rt, 0, &info))
      chosen = rt;
  } else if (lm && (operand_may_be_null(right) || is_nullptr_type(rt))) {
    chosen = lt;
  } else if (rm && (operand_may_be_null(left) || is_nullptr_type(lt))) {
    chosen = rt;
  }
  if (!chosen) {
    if (expr_errors_permitted()) error_at_type_type(42, pos, lt, rt);
    return false;
  }
  *out_type = chosen;
  return true;
}

// Accepted when one side is of the nullptr type and the other is too or is a null pointer
// constant. Anything else gets error 42.
bool composite_nullptr_type(operand* left, operand* right, const source_position* pos,
                            il_type** out_type) {
  bool ln = is_nullptr_type(left->type), rn = is_nullptr_type(right->type);
  if ((ln && (rn || operand_may_be_null(right))) || (rn && operand_may_be_null(left))) {
    *out_type = right->type;
    return true;
  }
  if (expr_errors_permitted()) error_at_type_type(42, pos, left->type, right->type);
  *out_type = get_error_type();
  return false;
}

// Either operand may be null and is then left out. A side whose type is already equivalent is not
// touched, so no needless conversion is put around it.
void convert_operands_to_composite(operand* left, il_type* composite, operand* right) {
  if (left && !types_are_equivalent(left->type, composite, 0))
    convert_operand_to_type_implicit(composite, left, false);
  if (right && !types_are_equivalent(right->type, composite, 0))
    convert_operand_to_type_implicit(composite, right, false);
}

// Whether evaluating the expression needs a run-time step (a call, an
// assignment, a volatile access), as the IL's constant scan tells it.
static bool expression_has_side_effects(il_expr_node* node) {
  int run_time_step = 0;
  scan_expr_with_constant_hooks(node, &run_time_step);
  return run_time_step != 0;
}

// --- The conditional operator --------------------------------------------------------------

void build_conditional(operand* condition, operand* second, operand* third,
                       il_type* result_type, bool lvalue_result, bool no_temporary,
                       bool all_constant_hint, uint8_t node_flag, const source_position*,
                       operand* out) {
  // An arm's value, not the object: the result is no lambda's use of an
  // uncaptured variable's object.
  second->flags2 &= static_cast<uint8_t>(~of2_uncaptured_value);
  third->flags2 &= static_cast<uint8_t>(~of2_uncaptured_value);
  // Gathered from all three operands before anything is built, then added to the folded as well as
  // the built result, so that an arm that was not chosen still leaves its mark.
  uint8_t nonconstant = condition->nonconstant | second->nonconstant | third->nonconstant;
  bool class_temporary = !lvalue_result && op_cplusplus() && is_class_type(result_type);
  // A condition that is a template parameter has no value yet, so the hint is switched on to keep
  // the code below from folding to one arm.
  if (op_cplusplus() && (all_constant_hint ||
                         (condition->kind == ok_constant &&
                          condition->constant.kind == ck_template_param)))
    all_constant_hint = true;
  bool known = condition->kind == ok_constant &&
               constant_is_compile_time_value(&condition->constant);
  if (known) {
    // Any nonzero condition picks the second operand: 5 ? 2 : 3 chooses 2, and 3 is the other arm,
    // whose effects still have to be considered.
    bool chose_second = !constant_is_zero(&condition->constant);
    operand* chosen = chose_second ? second : third;
    operand* other = chose_second ? third : second;
    bool same_types = types_are_equivalent(second->type, third->type, 0);
    bool type_of_operand = curr_expr_context && curr_expr_context->type_of_operand;
    // Folding replaces the whole expression by the chosen arm, which has to be a constant already.
    // The arms must agree in type, so 1 ? 2 : 3.0 is not reduced to an int 2.
    if (chosen->kind == ok_constant && !all_constant_hint && !type_of_operand && same_types) {
      bool fold = in_constant_expression_context() ||
                  (second->kind == ok_constant && third->kind == ok_constant);
      // Here the arm not chosen is no constant, as in 1 ? 2 : f(). GNU mode first scans it for
      // run-time steps. Flags for a fetch or side effect on either arm then block folding, except
      // in a non-strict folding context.
      if (!fold && !class_temporary) {
        bool no_side_effects = !op_gnu_mode() || other->kind != ok_expression ||
                               !expression_has_side_effects(other->node);
        bool no_fetch = !((second->nonconstant | third->nonconstant) & onc_fetch_or_side_effect);
        fold = no_side_effects && (no_fetch || (!op_strict() && fold_context()));
      }
      if (fold) {
        // The expression form below is built from copies, so the caller's operands stay as they
        // were when the expression folds.
        operand saved_condition = *condition;
        operand saved_second = *second;
        operand saved_third = *third;
        operand result = *chosen;
        // The result stands for the whole conditional, so it must no longer pass for a literal or
        // an identifier as written.
        result.flags2 &= static_cast<uint8_t>(~(of2_literal | of2_gnu_literal_zero));
        result.flags &= static_cast<uint8_t>(~of_identifier);
        merge_nonconstant_flags(&result, other);
        merge_nonconstant_flags(&result, condition);
        if (result.kind == ok_constant) {
          // The chosen arm's own origin would describe only part of the source. It is dropped, and
          // where an expression form is needed the node of the full conditional takes its place.
          result.constant.origin_expression = nullptr;
          if (expression_form_needed()) {
            operand form;
            make_conditional_operand(&saved_condition, &saved_second, &saved_third, result_type,
                                     false, node_flag, &form);
            if (form.kind == ok_expression) result.constant.origin_expression = form.node;
          }
        }
        *out = result;
        out->nonconstant |= nonconstant;
        return;
      }
    }
  }
  if (operand_is_error(condition) || operand_is_error(second) || operand_is_error(third) ||
      is_error_type(result_type)) {
    // The position is copied out first, so it survives even if out is one of the three operands.
    source_position p = condition->position;
    make_error_operand(out);
    out->position = p;
    return;
  }
  // Where a constant is required, an unknown condition is an error even if both arms are
  // constants, since nothing tells which one to take.
  if (must_be_constant() && !known) {
    operand_error(260, condition);
    source_position p = condition->position;
    make_error_operand(out);
    out->position = p;
    return;
  }
  if (class_temporary && !no_temporary) subsystem_not_available("class temporaries of ?:");
  source_position p = condition->position;
  make_conditional_operand(condition, second, third, result_type, lvalue_result, node_flag, out);
  out->position = p;
  // Only an lvalue result has its category set again from its type; other results keep what
  // make_conditional_operand gave them.
  if (lvalue_result && out->kind != ok_error) set_operand_category_from_type(out);
  out->nonconstant |= nonconstant;
}
