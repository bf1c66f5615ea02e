// Binary operators: each handler scans its right operand at the level of
// its operator, checks both operands for the operator's categories,
// computes the result type and builds (or folds) the operation.
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/binary_operators.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_node_marks.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/subscripts.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/conditions.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/lex/keywords.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/conversions.h"
#include "cfe/types/target_int.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// What the scan leaves for the rest of a handler. The operator and the positions are recorded
// before scanning moves current_token on. When handled is true, result is complete already and the
// handler must return at once.
struct binary_scan {
  token_kind op_token;
  source_position op_pos;
  source_position left_pos;
  bool handled;  // an operator function was called (or the operands were in error)
};

// Step 1: the operator is consumed and the right operand scanned; a class
// operand may make the expression a call of an operator function.
// A right operand analysed already, with its operator (apply_binary_operator).
struct given_right_operand {
  operand* right;
  token_kind op;
  source_position position;
};
// A non-null right makes the next call of scan_right_operand take this operand in place of reading
// tokens. That call clears the pointer, so a handler that runs later reads its operand from the
// source again.
given_right_operand given_right{};

// Must be called while the operator is still the current token, unless an operand was given. The
// operator's own level is passed on so that operators of one level group to the left: in a - b - c
// the right operand of the first minus is b.
binary_scan scan_right_operand(operand* left, operand* right, int level, operand* result) {
  binary_scan s{current_token.kind, current_token.position, left->position, false};
  if (given_right.right) {
    s.op_token = given_right.op;
    s.op_pos = given_right.position;
    *right = *given_right.right;
    given_right.right = nullptr;
  } else {
    next_token();
    scan_expression_token(right, nullptr, level, 0);
  }
  // Overload resolution comes before the handlers' operand conversions, because an operator
  // function may take its parameters by reference and needs the operands in their original form.
  if (operands_may_overload(left, right))
    s.handled = resolve_operator_overload(operator_kind_of_token[s.op_token], 0, left, right, &s.op_pos, result);
  return s;
}

void error_result(operand* result, const binary_scan& s) {
  make_error_operand(result);
  result->position = s.left_pos;
}

bool either_error(const operand* l, const operand* r) {
  return l->kind == ok_error || r->kind == ok_error;
}

bool is_vector_operand(const operand* o) { return is_vector_or_vecreg_type(o->type); }

// The vector result type when either operand is a vector; false when
// neither is (out untouched) or after an error (out the error type).
bool vector_result(operand* left, operand* right, il_type** out, bool integral_only) {
  if (!is_vector_operand(left) && !is_vector_operand(right)) return false;
  // When both operands are vectors, left serves as vec; the flag vec == right tells the check on
  // which side the vector stood.
  operand* vec = is_vector_operand(left) ? left : right;
  operand* other = vec == left ? right : left;
  if (!vector_operand_result_type(vec, other->type, vec == right, out)) {
    *out = get_error_type();
    // A mismatch also answers true, with the error type in *out, so callers have to test
    // is_error_type before they convert or build anything.
    return true;
  }
  if (integral_only && is_float_vector_type(*out)) {
    operand_error(type_modes.enums_count_as_integral ? 31 : 849, vec);
    *out = get_error_type();
  }
  return true;
}

// The caller must set *op to eok_last: it stays so unless a complex operator is chosen here, and
// convert_and_build relies on that. The Microsoft rule runs before the usual conversions because
// it may change the types they start from: with it, long + short gives int.
il_type* arithmetic_result_type(operand* left, operand* right, token_kind tok,
                                expr_operator_kind* op) {
  if (is_complex_or_imaginary_type(left->type) || is_complex_or_imaginary_type(right->type)) {
    if (ex_c99() || ex_cplusplus()) {
      il_type* type = nullptr;
      uint8_t chosen = eok_last;
      int kind = 0;
      if (select_complex_operator(tok, left, right, &type, &chosen, &kind)) {
        *op = static_cast<expr_operator_kind>(chosen);
        return type;
      }
    }
  }
  apply_microsoft_long_rule(left, right);
  return usual_arithmetic_conversion_type(left, right);
}

void build_operation(operand* left, operand* right, expr_operator_kind op, il_type* type,
                     const binary_scan& s, operand* result) {
  // The build function takes the right operand first, the reverse of this function's parameters.
  // Swapping them would turn a - b into b - a.
  build_binary_operation(right, left, op, type, false, result, &s.op_pos, &right->position);
  result->position = s.left_pos;
  error_position = s.left_pos;
}

// Both operands converted to the operand type and the operation built.
void convert_and_build(operand* left, operand* right, il_type* type, token_kind tok,
                       expr_operator_kind op, const binary_scan& s, operand* result) {
  // An operator chosen for imaginary operands takes them as they are (a
  // real and an imaginary value make a complex one part by part): the
  // choice already brought them to one precision.
  const bool imaginary_operator = op != eok_last;
  if (op == eok_last) op = static_cast<expr_operator_kind>(binary_operator_kind_for_token(type, tok));
  // Width and signedness are read before the conversions, which replace the operand types with the
  // common one; the wrapping steps need what each operand was at first.
  int width = operation_wrap_width(left, right);
  bool left_signed = is_signed_integer_type(left->type), right_signed = is_signed_integer_type(right->type);
  if (!imaginary_operator) {
    convert_operand_to_type_implicit(type, left, false);
    convert_operand_to_type_implicit(type, right, false);
  }
  wrap_converted_operand(left, left_signed, width);
  wrap_converted_operand(right, right_signed, width);
  build_operation(left, right, op, type, s, result);
  // These three operators can need more bits than their operands have: 200 + 100 in 8-bit unsigned
  // values is 300. An unsigned quotient, remainder or bitwise result stays within the operands'
  // width.
  wrap_operation_result(result, width, tok == tok_plus || tok == tok_minus || tok == tok_star);
}

bool constant_zero(const operand* o) { return o->kind == ok_constant && operand_is_zero_constant(o); }

// Warnings 39 and 180 where the value is evaluated.
void check_division_by_zero(const operand* left, const operand* right, token_kind tok,
                            const source_position* pos) {
  if (!context_potentially_evaluated()) return;
  // A constant dividend ends the check as well, so n / 0 is warned about here and 1 / 0 is not.
  if (left->kind == ok_constant || !constant_zero(right)) return;
  expr_warning_at(tok == tok_percent || tok == tok_percent_equal ? 180 : 39, pos);
}

// Tries the operands in both orders, each in turn as the unsigned side. It has to run before the
// usual conversions: in u == -1 the conversion to unsigned would hide the sign that warning 516
// depends on.
void check_pointless_comparison(const operand* left, const operand* right, token_kind tok,
                                bool relational, const source_position* pos) {
  for (int side = 0; side < 2; ++side) {
    const operand* u = side == 0 ? left : right;
    const operand* c = side == 0 ? right : left;
    if (!is_integer_type(u->type) || is_signed_integer_type(u->type)) continue;
    if (c->kind != ok_constant || c->constant.kind != ck_integer) continue;
    if (!is_integer_type(c->type)) continue;
    // An unsigned constant cannot be negative, so its sign is 0 or 1. For an unsigned u, u < 0 has
    // sign 0 and ends in warning 187, u > 0 matches no pointless form, and u == 0 stops at the
    // relational test.
    int sign = constant_is_signed(&c->constant) ? compare_constant_with_signed(&c->constant, 0)
                                                 : (constant_is_zero(&c->constant) ? 0 : 1);
    if (sign < 0) {
      expr_warning_at(516, pos);
      return;
    }
    if (!relational || sign != 0) continue;
    // x < 0, x >= 0 (constant on the right), 0 > x, 0 <= x (on the left).
    bool constant_right = side == 0;
    if ((constant_right && (tok == tok_less || tok == tok_greater_equal)) ||
        (!constant_right && (tok == tok_greater || tok == tok_less_equal))) {
      expr_warning_at(187, pos);
      return;
    }
  }
}

// Pointer-arithmetic checks of the pointer operand of "+" and "-".
bool check_arithmetic_pointer(operand* p) {
  il_type* pointee = pointed_to_type(p->type);
  // The GNU modes accept arithmetic on void and function pointers with a warning and return before
  // the object-pointer check; in other modes such pointers go on to that check.
  if (is_void_type(pointee) || is_routine_type(pointee)) {
    if (ex_gnu_c() || (ex_gnu_cpp() && ex_gnu_version() >= 40400)) {
      expr_warning_at(1157, &p->position);
      return true;
    }
  }
  return require_object_pointer_operand(p, 143);
}

}  // namespace

// Changes operand types in place, ahead of the usual conversions: a long beside a short becomes
// int, a long beside an unsigned int becomes unsigned int. Two constants are left as they are.
void apply_microsoft_long_rule(operand* a, operand* b) {
  if (!ex_microsoft_bugs() || ex_microsoft_version() >= 1300) return;
  // The rule depends on long and int having the same size and alignment on the target, so that
  // converting a long to int drops no bits.
  if (TARG_SIZEOF_LONG != TARG_SIZEOF_INT || TARG_ALIGNOF_LONG != TARG_ALIGNOF_INT) return;
  if (!is_integral_type(a->type) || !is_integral_type(b->type)) return;
  if (a->kind == ok_constant && b->kind == ok_constant) return;
  // The integral checks above are what make reading int_kind valid, and typedefs have to be
  // stripped to reach it.
  auto kind_of = [](const operand* o) { return skip_typerefs(o->type)->integer.int_kind; };
  integer_kind ka = kind_of(a), kb = kind_of(b);
  if (ka == ik_long) {
    if (kb == ik_char || kb == ik_signed_char || kb == ik_unsigned_char || kb == ik_short ||
        kb == ik_unsigned_short || kb == ik_int)
      convert_operand_to_type_implicit(get_integer_type(ik_int), a, false);
    else if (kb == ik_unsigned_int)
      convert_operand_to_type_implicit(get_integer_type(ik_unsigned_int), a, false);
  } else if (ka == ik_unsigned_int && (kb == ik_long || kb == ik_unsigned_long)) {
    convert_operand_to_type_implicit(get_integer_type(ik_unsigned_int), b, false);
  }
}

void scan_multiplicative_operator(operand* left, operand* result) {
  operand right;
  binary_scan s = scan_right_operand(left, &right, prec_multiplicative, result);
  if (s.handled) return;
  apply_operand_conversions(left, 0);
  apply_operand_conversions(&right, 0);
  // Errors are tested after the conversions, to catch one that arises there, and before the type
  // checks, so that a broken operand is not reported a second time.
  if (either_error(left, &right)) return error_result(result, s);
  il_type* type = nullptr;
  expr_operator_kind op = eok_last;
  if (!vector_result(left, &right, &type, s.op_token == tok_percent)) {
    // The single & evaluates both checks where && would stop at the first, so a bad left and a bad
    // right operand are both reported. The other handlers use it for the same reason.
    bool ok = s.op_token == tok_percent
                  ? require_integral_operand(left) & require_integral_operand(&right)
                  : require_arithmetic_operand(left) & require_arithmetic_operand(&right);
    if (!ok) return error_result(result, s);
    type = arithmetic_result_type(left, &right, s.op_token, &op);
  }
  if (is_error_type(type)) return error_result(result, s);
  if (s.op_token != tok_star) check_division_by_zero(left, &right, s.op_token, &s.op_pos);
  convert_and_build(left, &right, type, s.op_token, op, s, result);
}

// Cases are tried in order: pointer with integer, pointer minus pointer, any other left pointer
// (an error), integer plus pointer, then vectors and arithmetic types. An integer minus a pointer
// matches no pointer case and is left to the arithmetic check at the end.
void scan_additive_operator(operand* left, operand* result) {
  operand right;
  binary_scan s = scan_right_operand(left, &right, prec_additive, result);
  if (s.handled) return;
  apply_operand_conversions(left, 0);
  apply_operand_conversions(&right, 0);
  if (either_error(left, &right)) return error_result(result, s);
  bool plus = s.op_token == tok_plus;
  bool left_ptr = is_pointer_type(left->type);
  bool right_ptr = is_pointer_type(right.type);
  if (left_ptr && (is_integral_or_unscoped_enum_type(right.type) || is_bool_type(right.type))) {
    if (!check_arithmetic_pointer(left) || !require_integral_operand(&right))
      return error_result(result, s);
    // The offset is promoted by itself and no common type is sought, since the result keeps the
    // pointer's type: p + c with a char c is still of p's type.
    promote_operand(&right);
    build_operation(left, &right, plus ? eok_pointer_add : eok_pointer_subtract, left->type, s, result);
    return;
  }
  if (left_ptr && right_ptr && !plus) {
    il_type* lp = pointed_to_type(left->type);
    il_type* rp = pointed_to_type(right.type);
    // Both sides have to qualify: in GNU C, a void pointer minus an int pointer is not covered by
    // this and goes on to the checks after it.
    bool void_or_function = (is_void_type(lp) || is_routine_type(lp)) &&
                            (is_void_type(rp) || is_routine_type(rp));
    // Pointees that differ (qualifiers aside) and have no composite are
    // nonstandard, not an error.
    bool related = ex_cplusplus()
                       ? composite_pointer_type(left->type, right.type) != nullptr
                       : types_are_compatible(lp, rp, tcf_error_matches | tcf_ignore_qualifiers) != 0;
    if (!related) {
      if (!ex_microsoft() && !ex_cfront()) {
        if (ex_strict())
          expr_diag_at_type_type(1007, strict_error_severity, &s.op_pos, left->type, right.type);
        else
          expr_diag_at_type_type(1007, ds_warning, &s.op_pos, left->type, right.type);
      }
    }
    if (ex_gnu_c() && void_or_function) {
      if (!is_special_address_constant(left) && !is_special_address_constant(&right))
        expr_warning_at(1157, &s.op_pos);
    } else if (ex_microsoft() && is_void_type(rp)) {
      expr_diag_at_type_type(1007, ds_warning, &s.op_pos, left->type, right.type);
    } else if (!require_object_pointer_operand(left, 143) ||
               !require_object_pointer_operand(&right, 143)) {
      return error_result(result, s);
    }
    // The operands stay pointers and are not converted; the result type is the target's ptrdiff_t.
    build_operation(left, &right, eok_pointer_difference, get_integer_type(TARG_PTRDIFF_T_INT_KIND), s,
                    result);
    return;
  }
  // The right operand here is neither an integer nor, for minus, a pointer, as in p + q or p -
  // 1.5. The check is called for its diagnostic, and the result is an error either way.
  if (left_ptr) {
    require_integral_operand(&right);
    return error_result(result, s);
  }
  // 1 + p is built as p + 1, with the pointer first, and enm_reversed_subscript on the node
  // records that the source had the operands the other way round. Minus is excluded because
  // exchanging its operands would change the meaning.
  if (plus && right_ptr && (is_integral_or_unscoped_enum_type(left->type) || is_bool_type(left->type))) {
    if (!check_arithmetic_pointer(&right) || !require_integral_operand(left))
      return error_result(result, s);
    promote_operand(left);
    operand int_side = *left;
    source_position left_pos = s.left_pos;
    build_operation(&right, &int_side, eok_pointer_add, right.type, s, result);
    result->position = left_pos;
    if (result->kind == ok_expression && result->node)
      result->node->flag_word |= enm_reversed_subscript;
    return;
  }
  il_type* type = nullptr;
  expr_operator_kind op = eok_last;
  if (vector_result(left, &right, &type, false)) {
    // A vector beside a scalar is refused for + and - even where vector_result found a type. Error
    // 42 is left out when the type is already the error type, so that one fault gives one message.
    if (!is_vector_operand(left) || !is_vector_operand(&right)) {
      if (!is_error_type(type))
        expr_diag_at_type_type(42, ds_error, &s.op_pos, left->type, right.type);
      return error_result(result, s);
    }
  } else {
    if (!(require_arithmetic_operand(left) & require_arithmetic_operand(&right)))
      return error_result(result, s);
    type = arithmetic_result_type(left, &right, s.op_token, &op);
  }
  if (is_error_type(type)) return error_result(result, s);
  convert_and_build(left, &right, type, s.op_token, op, s, result);
}

void scan_shift_operator(operand* left, operand* result) {
  operand right;
  binary_scan s = scan_right_operand(left, &right, prec_shift, result);
  if (s.handled) return;
  apply_operand_conversions(left, 0);
  apply_operand_conversions(&right, 0);
  if (either_error(left, &right)) return error_result(result, s);
  il_type* type = nullptr;
  if (is_vector_operand(left) || is_vector_operand(&right)) {
    if (!vector_result(left, &right, &type, true) || is_error_type(type))
      return error_result(result, s);
    convert_and_build(left, &right, type, s.op_token, eok_last, s, result);
    return;
  }
  if (!(require_integral_or_fixed_point_operand(left) & require_integral_operand(&right)))
    return error_result(result, s);
  // The count has no say in the width of the result, so no right operand is passed. This has to
  // precede the promotion, which changes the left type.
  int width = operation_wrap_width(left, nullptr);
  // Old C takes the result type from both operands, so for a char c the shift c << 2L has type
  // long. Otherwise each side is promoted alone and the left one decides, which makes the same
  // shift an int.
  if (ex_old_c()) {
    type = usual_arithmetic_conversion_type(left, &right);
    convert_operand_to_type_implicit(type, left, false);
    convert_operand_to_type_implicit(get_integer_type(ik_int), &right, false);
  } else {
    promote_operand(left);
    promote_operand(&right);
    type = left->type;
  }
  // The count is checked against the type the shifted value has after conversion: for a short s, s
  // << 20 is measured against int. That is why this follows the promotions.
  if (context_potentially_evaluated() && right.kind == ok_constant && left->kind != ok_constant) {
    constant_message message;
    check_shift_count(type, &right.constant, &message);
    // A count the folder would refuse is only suspect at run time.
    if (message.number) expr_diag_at(message.number, ds_warning, &s.op_pos);
  }
  expr_operator_kind op =
      static_cast<expr_operator_kind>(binary_operator_kind_for_token(type, s.op_token));
  build_operation(left, &right, op, type, s, result);
  // A left shift can push bits beyond the operand's width; a right shift cannot, so it passes
  // false.
  wrap_operation_result(result, width, s.op_token == tok_shift_left);
}

namespace {

// Relational and equality operators share everything but the pointer
// rules and the pointless-comparison warnings.
void comparison(operand* left, operand* result, bool relational) {
  operand right;
  binary_scan s = scan_right_operand(left, &right, relational ? prec_relational : prec_equality, result);
  if (s.handled) return;
  apply_operand_conversions(left, 0);
  apply_operand_conversions(&right, 0);
  if (either_error(left, &right)) return error_result(result, s);
  il_type* boolean = boolean_result_type();
  // This kind serves the vector, pointer, member pointer and nullptr cases. The scoped enumeration
  // and arithmetic cases choose it again from their common type, because the left type alone does
  // not settle it there.
  expr_operator_kind op =
      static_cast<expr_operator_kind>(binary_operator_kind_for_token(left->type, s.op_token));
  il_type* vtype = nullptr;
  if (vector_result(left, &right, &vtype, false)) {
    if (is_error_type(vtype)) return error_result(result, s);
    convert_operand_to_type_implicit(vtype, left, false);
    convert_operand_to_type_implicit(vtype, &right, false);
    build_operation(left, &right, op, vtype, s, result);
    return;
  }
  if (relational && (is_complex_or_imaginary_type(left->type) ||
                     is_complex_or_imaginary_type(right.type))) {
    operand* bad = is_complex_or_imaginary_type(left->type) ? left : &right;
    operand_error(1058, bad);
    return error_result(result, s);
  }
  // This precedes the nullptr case, so a pointer beside nullptr gets its composite type here, and
  // the later case sees nullptr with operands that are not pointers.
  bool lp = is_any_pointer_kind_type(left->type);
  bool rp = is_any_pointer_kind_type(right.type);
  if (lp || rp) {
    il_type* composite;
    if (!composite_pointer_type(left, &right, &s.op_pos, relational ? cpf_incomplete : 0u,
                                &composite))
      return error_result(result, s);
    convert_operands_to_composite(left, composite, &right);
    // A pointer known to be non-null compared with a null pointer constant has a certain outcome,
    // as in &x == 0. Both orders are covered.
    if (!relational &&
        ((operand_is_known_nonnull_pointer(left) && operand_is_null_pointer_constant(&right)) ||
         (operand_is_known_nonnull_pointer(&right) && operand_is_null_pointer_constant(left))))
      expr_remark_at(2489, &s.op_pos);
    build_operation(left, &right, op, boolean, s, result);
    return;
  }
  if (!relational && (is_ptr_to_member_type(left->type) || is_ptr_to_member_type(right.type))) {
    il_type* composite;
    if (!composite_member_pointer_type(left, &right, &s.op_pos, &composite))
      return error_result(result, s);
    convert_operands_to_composite(left, composite, &right);
    build_operation(left, &right, op, boolean, s, result);
    return;
  }
  if (is_nullptr_type(left->type) || is_nullptr_type(right.type)) {
    il_type* composite;
    if (!composite_nullptr_type(left, &right, &s.op_pos, &composite))
      return error_result(result, s);
    convert_operands_to_composite(left, composite, &right);
    build_operation(left, &right, op, boolean, s, result);
    return;
  }
  if (is_scoped_enum_type(left->type) || is_scoped_enum_type(right.type)) {
    // Two values of one scoped enumeration compare as their underlying type;
    // anything else beside a scoped enumeration is an error.
    il_type* etype;
    check_scoped_enum_operands(left, &right, &etype);
    if (either_error(left, &right)) return error_result(result, s);
    // The underlying kind is promoted first, so two values of an enum class over unsigned char are
    // compared as int.
    il_type* underlying = integral_promotion_type(get_integer_type(etype->integer.int_kind));
    convert_operand_to_type_implicit(underlying, left, false);
    convert_operand_to_type_implicit(underlying, &right, false);
    op = static_cast<expr_operator_kind>(binary_operator_kind_for_token(underlying, s.op_token));
    build_operation(left, &right, op, boolean, s, result);
    return;
  }
  if (!(require_arithmetic_operand(left) & require_arithmetic_operand(&right)))
    return error_result(result, s);
  if (is_enum_type(left->type) && is_enum_type(right.type) &&
      !types_are_equivalent(skip_typerefs(left->type), skip_typerefs(right.type), 0))
    expr_diag_at_type_type(1804, ds_remark, &s.op_pos, left->type, right.type);
  expr_operator_kind cop = eok_last;
  il_type* common = arithmetic_result_type(left, &right, s.op_token, &cop);
  // With int i and unsigned u, i < u turns a negative i into a large number, hence the remark. A
  // signed constant is let off, as its value is known. The test reads the original operand types
  // and so must come before the conversions.
  if (relational && is_integer_type(common) && !is_signed_integer_type(common)) {
    if ((is_signed_integer_type(left->type) && left->kind != ok_constant) ||
        (is_signed_integer_type(right.type) && right.kind != ok_constant))
      expr_remark_at(2028, &s.op_pos);
  }
  check_pointless_comparison(left, &right, s.op_token, relational, &s.op_pos);
  int width = operation_wrap_width(left, &right);
  bool left_signed = is_signed_integer_type(left->type), right_signed = is_signed_integer_type(right.type);
  convert_operand_to_type_implicit(common, left, false);
  convert_operand_to_type_implicit(common, &right, false);
  wrap_converted_operand(left, left_signed, width);
  wrap_converted_operand(&right, right_signed, width);
  op = static_cast<expr_operator_kind>(binary_operator_kind_for_token(common, s.op_token));
  build_operation(left, &right, op, boolean, s, result);
}

}  // namespace

void scan_relational_operator(operand* left, operand* result) { comparison(left, result, true); }

void scan_equality_operator(operand* left, operand* result) { comparison(left, result, false); }

void scan_min_max_operator(operand* left, operand* result) {
  (void)left;
  (void)result;
  subsystem_not_available("the GNU minimum and maximum operators");
}

void scan_bitwise_operator(operand* left, operand* result) {
  // The level is fixed before scan_right_operand moves past the operator. Under
  // apply_binary_operator the current token need not be the operator, but then nothing is scanned
  // and the level goes unused.
  int level = current_token.kind == tok_amp    ? prec_bitwise_and
              : current_token.kind == tok_caret ? prec_bitwise_xor
                                                : prec_bitwise_or;
  operand right;
  binary_scan s = scan_right_operand(left, &right, level, result);
  if (s.handled) return;
  apply_operand_conversions(left, 0);
  apply_operand_conversions(&right, 0);
  if (either_error(left, &right)) return error_result(result, s);
  il_type* type = nullptr;
  if (!vector_result(left, &right, &type, true)) {
    if (!(require_integral_operand(left) & require_integral_operand(&right)))
      return error_result(result, s);
    apply_microsoft_long_rule(left, &right);
    type = usual_arithmetic_conversion_type(left, &right);
  }
  if (is_error_type(type)) return error_result(result, s);
  convert_and_build(left, &right, type, s.op_token, eok_last, s, result);
}

// This handler does without scan_right_operand because the left operand must be examined first:
// its value settles whether the right one is scanned as evaluated.
void scan_logical_operator(operand* left, operand* result) {
  bool is_and = current_token.kind == tok_amp_amp;
  source_position op_pos = current_token.position;
  source_position left_pos = left->position;
  next_token();
  apply_operand_conversions(left, 0);
  // A constant left operand decides the result and leaves the right one
  // unevaluated.
  int decided = -1;
  expr_context* ctx = curr_expr_context;
  if (context_potentially_evaluated() && left->kind == ok_constant && is_scalar_type(left->type)) {
    // 0 && x is 0 and 1 || x is 1 whatever x is. With 1 && x or 0 || x the right operand still
    // matters, and decided stays -1.
    bool zero = operand_is_null_value(left);
    if (is_and && zero) decided = 0;
    if (!is_and && !zero) decided = 1;
  }
  operand right;
  uint8_t saved_evaluated = ctx ? ctx->potentially_evaluated : 0;
  uint8_t saved_conditional = ctx ? ctx->conditionally_evaluated : 0;
  if (ctx) {
    // The right operand may not run at all. Once the outcome is decided it also counts as
    // unevaluated, which keeps run-time warnings quiet in 0 && n / 0. Both flags belong to the
    // enclosing expression, so they are restored right after the scan.
    ctx->conditionally_evaluated = 1;
    if (decided >= 0) ctx->potentially_evaluated = 0;
  }
  scan_expression_token(&right, nullptr, is_and ? prec_logical_and : prec_logical_or, 0);
  if (ctx) {
    ctx->potentially_evaluated = saved_evaluated;
    ctx->conditionally_evaluated = saved_conditional;
  }
  binary_scan s{is_and ? tok_amp_amp : tok_bar_bar, op_pos, left_pos, false};
  if (operands_may_overload(left, &right) &&
      resolve_operator_overload(is_and ? onk_and_and : onk_or_or, 0, left, &right, &op_pos, result))
    return;
  apply_operand_conversions(&right, 0);
  if (either_error(left, &right)) return error_result(result, s);
  if (!convert_condition_operand(left) | !convert_condition_operand(&right))
    return error_result(result, s);
  il_type* boolean = boolean_result_type();
  expr_operator_kind op = is_and ? eok_land : eok_lor;
  bool side_effects = (right.nonconstant & onc_fetch_or_side_effect) != 0;
  bool run_time = ctx && (ctx->kind == eck_evaluated || ctx->kind == eck_unevaluated);
  // An ordinary operation is built when the left operand did not decide, when the right one is
  // constant too, or when the right one fetches or has side effects in a run-time context that is
  // strict or not folding. Otherwise, as for 0 && x in a folding context that is not strict, the
  // result becomes the constant in decided.
  if (decided < 0 || right.kind == ok_constant ||
      (run_time && side_effects && (ex_strict() || !fold_context()))) {
    build_binary_operation(&right, left, op, boolean, decided < 0 && right.kind != ok_constant,
                           result, &op_pos, &right.position);
    result->position = left_pos;
    return;
  }
  operand node_form;
  bool keep_node = expression_form_needed() && (!ctx || ctx->kind != eck_pp_expression);
  if (keep_node) {
    // Copies are used so that building the node form cannot disturb left and right, whose
    // nonconstant bits are read just below.
    operand l = *left, r = right;
    build_binary_operation(&r, &l, op, boolean, true, &node_form, &op_pos, &r.position);
  }
  uint8_t nonconstant = left->nonconstant | right.nonconstant;
  make_int_constant_operand(result, decided);
  convert_operand_to_type_implicit(boolean, result, false);
  if (keep_node && node_form.kind == ok_expression && result->kind == ok_constant)
    result->constant.origin_expression = node_form.node;
  // The dropped operand leaves its mark: a fetch or side effect in it stays visible on the
  // constant, which tells 0 && f() from a plain 0.
  result->nonconstant |= nonconstant & onc_fetch_or_side_effect;
  result->position = left_pos;
}

void apply_binary_operator(token_kind op, const source_position* pos, operand* left, operand* right,
                           operand* result) {
  // The handler copies the given operand, so its conversions do not reach the caller's right; left
  // is changed in place.
  given_right = {right, op, *pos};
  switch (op) {
    case tok_star:
    case tok_slash:
    case tok_percent: scan_multiplicative_operator(left, result); break;
    case tok_plus:
    case tok_minus: scan_additive_operator(left, result); break;
    case tok_shift_left:
    case tok_shift_right: scan_shift_operator(left, result); break;
    // Any operator not listed lands here and gets the integral checks of the bitwise handler, so
    // callers must not pass comparison or logical operators.
    default: scan_bitwise_operator(left, result); break;
  }
  given_right.right = nullptr;
}
