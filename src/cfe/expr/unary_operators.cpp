// Unary and increment operators: "++" and "--" in both forms, "&", "*",
// "+", "-", "~", "!" and the GNU address of a label.
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/assignment_operators.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/member_access.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/subscripts.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/property_operands.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/conditions.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/types.h"
#include "cfe/lex/keywords.h"
#include "cfe/names/namespace_lookup.h"
#include "com/driver/not_built.h"

namespace {

// The operators that have no place in preprocessing, integral constant and
// template-argument expressions: 58, 60 and 531; true when reported. Under
// the C++11 rules the constant evaluator folds a whole integral constant
// expression, "&" and "*" included (`static_assert(call(&f) == 7, "")`).
bool refused_in_constant_context(const source_position* pos, bool template_argument_too,
                                 bool folded_in_cpp11 = false) {
  // Nothing is refused where no constant is demanded, so callers may ask this for every operand.
  expr_context* ctx = curr_expr_context;
  if (!ctx || !must_be_constant()) return false;
  switch (ctx->kind) {
    case eck_pp_expression: expr_error_at(58, pos); return true;
    case eck_integral_constant:
      if (folded_in_cpp11 && ex_cxx_constexpr()) return false;
      expr_error_at(60, pos);
      return true;
    case eck_template_argument:
      // An address such as "&x" is a valid template argument, so scan_address_of passes false
      // here, while indirection and label addresses are refused.
      if (!template_argument_too) return false;
      expr_error_at(531, pos);
      return true;
    default: return false;
  }
}

// Kinds are compared by their order in the enumeration: every kind up to and including
// eck_template_argument counts, not just the integral one. A kind inserted before it would be
// caught by this test as well.
bool in_integral_constant_context() {
  expr_context* ctx = curr_expr_context;
  return ctx && must_be_constant() && ctx->kind <= eck_template_argument;
}

// The unary precedence keeps binary operators out of the operand, so "-a * b" negates a alone.
void scan_unary_operand(operand* o, unsigned flags) {
  scan_expression_token(o, nullptr, prec_unary, flags);
}

void error_result_at(operand* result, const source_position& pos) {
  make_error_operand(result);
  result->position = pos;
}

// The checks of "++" and "--" on a value operand, shared by both forms;
// false after an error.
bool check_increment_operand(operand* o, bool increment, const source_position* pos) {
  // Vectors leave first, since the scalar rules below would not fit them.
  if (is_vector_or_vecreg_type(o->type)) return true;
  if (is_nullptr_type(o->type)) {
    operand_error(2297, o);
    return false;
  }
  if (is_pointer_type(o->type)) {
    il_type* pointee = pointed_to_type(o->type);
    // GNU C permits arithmetic on pointers to void and to functions with a warning; other modes go
    // on to the object-pointer check.
    if (ex_gnu_c() && (is_void_type(pointee) || is_routine_type(pointee))) {
      expr_warning_at(1157, pos);
      return true;
    }
    return require_object_pointer_operand(o, 143);
  }
  if (!require_arithmetic_operand(o)) return false;
  // Unscoped enumerations have passed the arithmetic test above, but C++ has no built-in "++" or
  // "--" for them, so they need this extra test. The anachronism option lowers the error to a
  // configurable severity.
  if (ex_cplusplus() && is_enum_type(o->type) && !is_scoped_enum_type(o->type)) {
    if (ex_option(opt_anachronisms)) {
      expr_diag_at(430, anachronism_severity, pos);
    } else {
      operand_error(513, o);
      return false;
    }
  }
  // C's _Bool may be incremented and decremented (b-- flips a true b);
  // only C++ deprecates ++ and refuses -- on bool.
  if (ex_cplusplus() && is_bool_type(o->type)) {
    // In C++ the two operators part ways on bool: "++b" draws warning 710 and goes on, while "--b"
    // is error 711.
    if (increment) {
      expr_warning_at(710, pos);
    } else {
      operand_error(711, o);
      return false;
    }
  }
  // GNU mode lets complex operands through; an imaginary one still gets 1058.
  if (is_complex_or_imaginary_type(o->type) && !(ex_gnu_mode() && is_complex_type(o->type))) {
    operand_error(1058, o);
    return false;
  }
  return true;
}

// Expects an operand that has passed the type checks but is still unconverted, since the target
// must be a modifiable lvalue.
void build_increment(operand* o, expr_operator_kind op, const source_position* pos,
                     operand* result) {
  if (!require_modifiable_lvalue(o)) return error_result_at(result, o->position);
  note_operand_modified(o, true);
  source_position start = o->position;
  // The target type is saved before the node is built. The node itself has the unqualified value
  // type, and in C++ the prefix result becomes an lvalue of the target type, so "++x = 5" is valid
  // but "x++ = 5" is not.
  il_type* target_type = o->type;
  make_unary_operation_operand(op, rvalue_type(o->type), o, result);
  if (ex_cplusplus() && (op == eok_pre_increment || op == eok_pre_decrement))
    make_assignment_result_lvalue(result, target_type);
  add_operand_flags(0x02, result);
  result->position = start;
  (void)pos;
}

// The order decides which rule applies: constant contexts refuse at once, properties go through
// their accessors, operator functions are tried next, and only then do the built-in checks run.
// Overloading has to precede the lvalue test, because an operator function may accept an operand
// that the built-in form rejects.
void increment(operand* o, bool prefix, bool is_increment, const source_position* pos,
               operand* result) {
  if (in_integral_constant_context()) {
    expr_error_at(57, pos);
    return error_result_at(result, o->position);
  }
  if (o->kind == ok_property) {
    increment_property(o, is_increment, pos, result);
    return;
  }
  if (operands_may_overload(o, nullptr)) {
    int op = is_increment ? onk_plus_plus : onk_minus_minus;
    source_position start = o->position;
    bool handled;
    if (prefix) {
      handled = resolve_operator_overload(op, oof_unary, o, nullptr, pos, result);
    } else {
      // The postfix forms take a dummy int operand.
      operand dummy;
      // As the language defines it, "x++" on a class object calls "operator++(int)" with the
      // argument 0; the extra operand is what sets it apart from the prefix call.
      make_int_constant_operand(&dummy, 0);
      dummy.position = *pos;
      handled = resolve_operator_overload(op, oof_postfix, o, &dummy, pos, result);
    }
    if (handled) {
      result->position = start;
      return;
    }
  }
  // Asked only after overload resolution has declined, so it concerns the built-in operator alone.
  if (report_operator_not_constant(pos)) return error_result_at(result, o->position);
  apply_operand_conversions(o, aoc_keep_lvalue);
  if (o->kind == ok_error) return error_result_at(result, o->position);
  // Taking the value makes the shared node a prvalue: an xvalue target
  // ("S().v++") is told first.
  const bool xvalue = operand_is_xvalue(o);
  // The type checks need a value, but the build step needs the lvalue. Converting a copy leaves o
  // fit for modification.
  operand value = *o;
  apply_operand_conversions(&value, 0);
  if (!check_increment_operand(&value, is_increment, pos))
    return error_result_at(result, o->position);
  // Reported after the type check, so an operand of an unsuitable type gets the message about its
  // type instead.
  if (xvalue) {
    operand_error(138, o);
    return error_result_at(result, o->position);
  }
  expr_operator_kind op = prefix ? (is_increment ? eok_pre_increment : eok_pre_decrement)
                                 : (is_increment ? eok_post_increment : eok_post_decrement);
  build_increment(o, op, pos, result);
}

}  // namespace

// Works on a copy, so the caller's operand structure stays as it was. The operator token is passed
// over only after the result is built.
void scan_postfix_incr_decr(operand* operand_before, operand* result) {
  bool is_increment = current_token.kind == tok_plus_plus;
  source_position pos = current_token.position;
  operand o = *operand_before;
  increment(&o, false, is_increment, &pos, result);
  next_token();
}

void scan_prefix_incr_decr(operand* result) {
  bool is_increment = current_token.kind == tok_plus_plus;
  source_position pos = current_token.position;
  next_token();
  operand o;
  // The flag keeps a property from being read during the scan; increment can then still recognise
  // it and store the new value through it.
  scan_unary_operand(&o, sef_keep_property);
  increment(&o, true, is_increment, &pos, result);
  // A prefix expression begins at its operator, so the operand's position set by increment is
  // replaced.
  result->position = pos;
}

// Tries an operator function first, then shortcuts such as "&*p", and then takes the address of a
// function, a member or an object. A refusal noted at the start takes effect only after the
// operand is consumed.
void scan_address_of(operand* result, unsigned flags) {
  source_position pos = current_token.position;
  bool refused = refused_in_constant_context(&pos, false, true);
  next_token();
  if (current_token.kind == tok_ellipsis && ex_cplusplus()) {
    subsystem_not_available("the address of \"...\"");
    return;
  }
  operand o;
  scan_unary_operand(&o, flags | sef_address_operand | sef_address_operand_2);
  if (refused) return error_result_at(result, pos);
  // Without an operator& declared in the unit the built-in one applies,
  // also to objects of classes with bases or virtual functions.
  const bool class_without_operator = o.type && is_class_type(o.type) && !is_incomplete_type(o.type) &&
                                      !operator_name_has_binding(operator_kind_of_token[tok_amp]);
  // Without a matching operator& the built-in one applies.
  if (o.kind != ok_member_ref && !class_without_operator && operands_may_overload(&o, nullptr) &&
      resolve_operator_overload(onk_ampersand, oof_unary | oof_quiet, &o, nullptr, &pos, result)) {
    result->position = pos;
    return;
  }
  // Decay would destroy what "&" needs. With "int a[4]", "&a" must have type pointer to int[4]; a
  // converted to int* would be a value without an address.
  apply_operand_conversions(&o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue |
                                    aoc_keep_overload_set | aoc_keep_member_designator);
  if (o.kind == ok_error) return error_result_at(result, pos);
  // "&(C::m)": a parenthesized qualified name is no pointer to member but
  // the member of "this", whose address is taken.
  if (o.kind == ok_member_ref && (o.flags2 & of2_parenthesized) && o.symbol && o.category != vc_function) {
    operand unused_object;
    source_position at = o.position;
    operand member;
    // The designator is replaced only on success; otherwise o keeps its earlier form and goes on
    // to the member-pointer case below.
    if (make_member_name_operand(o.symbol, &at, true, &member, &unused_object)) o = member;
    if (o.kind == ok_error) return error_result_at(result, pos);
  }
  if (o.flags2 & of2_uncaptured_value) {
    // "&n" in a lambda: the enclosing object, which is not captured.
    operand_error(1890, &o);
    return error_result_at(result, pos);
  }
  // In C99 and GNU C the address of an indirection is the pointer itself.
  if ((ex_c99() || ex_gnu_c()) && o.kind == ok_expression && o.node &&
      o.node->kind == enk_operation && o.node->operation.op == eok_indirect) {
    // For "&*p" the indirection node is skipped and its operand p becomes the result, so nothing
    // is dereferenced. The copy preserves the attributes and recorded uses of the original
    // operand.
    operand saved = o;
    make_expression_operand(result, o.node->operation.operands);
    copy_operand_attributes_and_uses(result, &saved);
    result->position = pos;
    // The result is an expression and no longer the bare name p, so the identifier mark that may
    // have been copied is removed.
    result->flags &= static_cast<uint8_t>(~of_identifier);
    return;
  }
  // Functions are tested before member designators, so an operand with the function category takes
  // this branch even if its kind is ok_member_ref.
  if (o.category == vc_function) {
    address_of_operand(&o, &pos);
  } else if (o.kind == ok_member_ref) {
    make_member_pointer_operand(&o, &pos);
    if (o.kind == ok_error) return error_result_at(result, pos);
  } else if (operand_is_lvalue(&o) || (o.kind == ok_constant && o.category == vc_glvalue)) {
    // Old C ignores "&" on an array apart from a warning: the array decays as usual, giving a
    // pointer to its first element instead of a pointer to the array.
    if (ex_old_c() && is_array_type(o.type)) {
      expr_warning_at(179, &pos);
      apply_operand_conversions(&o, aoc_keep_lvalue);
      *result = o;
      result->position = pos;
      return;
    }
    address_of_operand(&o, &pos);
  } else {
    operand_error(159, &o);
    return error_result_at(result, pos);
  }
  *result = o;
  result->position = pos;
}

void scan_indirection(operand* result) {
  source_position pos = current_token.position;
  // Both flags are set: indirection is refused in a template argument as well, and the C++11
  // folding rule exempts only integral constant expressions.
  bool refused = refused_in_constant_context(&pos, true, true);
  next_token();
  operand o;
  scan_unary_operand(&o, 0);
  if (refused) return error_result_at(result, pos);
  if (operands_may_overload(&o, nullptr) &&
      resolve_operator_overload(onk_star, oof_unary, &o, nullptr, &pos, result)) {
    result->position = pos;
    return;
  }
  // Arrays and functions decay here, so with "int a[4]" the expression "*a" designates a[0], and
  // the pointer test below needs no case for arrays.
  apply_operand_conversions(&o, 0);
  if (o.kind == ok_error) return error_result_at(result, pos);
  if (!is_pointer_type(o.type)) {
    operand_error(76, &o);
    return error_result_at(result, pos);
  }
  il_type* pointee = pointed_to_type(o.type);
  // Indirection through a pointer to void is an error only in C++; in C it goes on and yields a
  // void expression.
  if (is_void_type(pointee) && ex_cplusplus()) {
    operand_error(854, &o);
    return error_result_at(result, pos);
  }
  make_indirection_operand(&o);
  // Outside GNU C a plain void result is no lvalue. With a qualifier, as for "const void *p", the
  // category set by the indirection is kept.
  if (is_void_type(pointee) && !ex_gnu_c() && !get_type_qualifiers(pointee, 0))
    o.category = vc_prvalue;
  *result = o;
  result->position = pos;
}

// Handles "+", "-", "~" and "!". The token kind is saved before advancing because it selects the
// operator function, the vector operation and the scalar case in turn.
void scan_arithmetic_unary(operand* result) {
  token_kind tok = current_token.kind;
  source_position pos = current_token.position;
  next_token();
  operand o;
  scan_unary_operand(&o, 0);
  if (operands_may_overload(&o, nullptr) &&
      resolve_operator_overload(operator_kind_of_token[tok], oof_unary, &o, nullptr, &pos, result)) {
    result->position = pos;
    return;
  }
  apply_operand_conversions(&o, 0);
  if (o.kind == ok_error) return error_result_at(result, pos);
  expr_operator_kind op = eok_last;
  il_type* type = nullptr;
  // Vectors skip promotion and keep their own type as the result type. "!" is left to the
  // condition check in the switch below.
  if (is_vector_or_vecreg_type(o.type) && tok != tok_exclaim) {
    if (tok == tok_tilde && is_float_vector_type(o.type)) {
      operand_error(integral_message(), &o);
      return error_result_at(result, pos);
    }
    op = tok == tok_plus ? eok_unary_plus : tok == tok_minus ? eok_negate : eok_complement;
    build_unary_operation(op, &o, o.type, &pos, result);
    result->position = pos;
    return;
  }
  switch (tok) {
    case tok_plus:
      // C++ allows unary "+" on a pointer, so there "+a" on an array gives the decayed pointer; C
      // requires an arithmetic operand.
      if (!(ex_cplusplus() && is_pointer_type(o.type)) && !require_arithmetic_operand(&o))
        return error_result_at(result, pos);
      op = eok_unary_plus;
      break;
    case tok_minus:
      if (!require_arithmetic_operand(&o)) return error_result_at(result, pos);
      op = eok_negate;
      break;
    case tok_tilde:
      // In GNU mode "~" on a complex value is its conjugate: for 1 + 2i the result is 1 - 2i. This
      // must precede the integral check, which a complex operand would fail.
      if (ex_gnu_mode() && is_complex_type(o.type)) {
        op = eok_conj;
        break;
      }
      if (!require_integral_operand(&o)) return error_result_at(result, pos);
      op = eok_complement;
      break;
    default:
      // The default case is "!", whose operand is tested as a condition. Its result type is fixed
      // here, so the promotion further down is skipped for it.
      if (!convert_condition_operand(&o)) return error_result_at(result, pos);
      op = eok_not;
      type = boolean_result_type();
      break;
  }
  // The width is read before promotion, since promotion may replace the operand's type and with it
  // the information this depends on. "!" yields only 0 or 1 and needs no wrapping.
  int width = op == eok_not ? 0 : operation_wrap_width(&o, nullptr);
  if (op != eok_not) {
    promote_operand(&o);
    // The result has the promoted type: for "char c", "-c" is an int.
    type = o.type;
  }
  build_unary_operation(op, &o, type, &pos, result);
  // The last argument sets "-" and "~", which can change the value, apart from "+", which leaves
  // it as it is.
  wrap_operation_result(result, width, op == eok_negate || op == eok_complement);
  result->position = pos;
}

void scan_label_address(operand* result) {
  source_position pos = current_token.position;
  bool refused = refused_in_constant_context(&pos, true);
  if (!refused && ex_option(opt_report_gnu_extensions)) expr_warning_at(1117, &pos);
  next_token();
  if (refused) {
    // The label name is skipped as well, so the parser does not go on to read it as a separate
    // operand.
    next_token();
    return error_result_at(result, pos);
  }
  // Labels belong to a function, so one cannot be looked up or declared outside a function scope.
  if (!innermost_function_scope()) {
    expr_error_at(1240, &pos);
    next_token();
    return error_result_at(result, pos);
  }
  // The label may be declared by this use, which lets "&&done" appear before "done:". The lookup
  // must run before the next token is read, because the name comes from the current token.
  il_label* label = lookup_or_declare_label(0);
  next_token();
  il_constant c;
  init_constant(&c, ck_address);
  set_label_address_constant(label, &c);
  make_constant_operand(result, &c);
  // The address is a plain value: it can be stored or compared but not assigned to.
  result->category = vc_prvalue;
  result->position = pos;
}
