// Simple and compound assignment, the comma operator and throw.
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/assignment_operators.h"

#include "cfe/types/class_layout.h"
#include "cfe/expr/braced_init.h"

#include "cfe/class/implicit_members.h"
#include "cfe/names/use_marking.h"
#include "cfe/class/access_control.h"
#include "cfe/class/virtual_functions.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/operand/property_operands.h"
#include "cfe/operand/class_construction.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/binary_operators.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/subscripts.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/lex/keywords.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

void error_at_left(operand* result, const source_position& left_pos) {
  make_error_operand(result);
  result->position = left_pos;
}

// The plain binary operator of a compound assignment.
token_kind plain_operator(token_kind compound) {
  switch (compound) {
    case tok_star_equal: return tok_star;
    case tok_slash_equal: return tok_slash;
    case tok_percent_equal: return tok_percent;
    case tok_plus_equal: return tok_plus;
    case tok_minus_equal: return tok_minus;
    case tok_shift_left_equal: return tok_shift_left;
    case tok_shift_right_equal: return tok_shift_right;
    case tok_amp_equal: return tok_amp;
    case tok_caret_equal: return tok_caret;
    case tok_bar_equal: return tok_bar;
    default: return tok_error;
  }
}

// Scans the right operand of an assignment; a braced list (C++11) is
// reported to the caller.
void scan_assignment_right(operand* right, bool* braced) {
  *braced = false;
  if (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers()) {
    *braced = true;
    make_braced_list_operand(right, scan_braced_init_list_plain(false));
    return;
  }
  scan_expression_token(right, nullptr, prec_assignment, 0);
}

// The left operand of an assignment: designator conversions only, then the
// modifiable-lvalue check; false after an error.
bool prepare_assignment_target(operand* left) {
  apply_operand_conversions(left, aoc_keep_lvalue);
  if (left->kind == ok_error) return false;
  if (!require_modifiable_lvalue(left)) return false;
  note_operand_modified(left, false);
  return true;
}

// A class object's assignment is a call of its operator= (the trivial one
// built in place), which an rvalue of the class takes too ("make() = s",
// "static_cast<S&&>(a) = b"): a prvalue is assigned in a temporary. False,
// with nothing done, for any other target.
bool prepare_class_rvalue_target(operand* left) {
  if (!ex_cplusplus() || left->kind == ok_error || !left->type) return false;
  il_type* cls = skip_typerefs(left->type);
  if (!cls || !is_class_type(cls) || (get_type_qualifiers(left->type, 1) & tq_const)) return false;
  const bool rvalue = left->category == vc_prvalue || (left->category == vc_glvalue && operand_is_xvalue(left));
  if (!rvalue || (left->category == vc_prvalue && left->kind != ok_expression)) return false;
  if (left->category == vc_prvalue) materialize_as_xvalue(left);
  if (operand_is_error(left)) return false;
  note_operand_modified(left, false);
  return true;
}

void build_assignment(operand* left, operand* right, expr_operator_kind op, il_type* type,
                      const source_position* pos, operand* result) {
  source_position left_pos = left->position;
  il_type* left_type = left->type;
  build_binary_operation(right, left, op, type, true, result, pos, &right->position);
  if (ex_cplusplus()) make_assignment_result_lvalue(result, left_type);
  result->position = left_pos;
  add_operand_flags(0x02, result);
}

}  // namespace

void make_assignment_result_lvalue(operand* result, il_type* target_type) {
  if (result->kind != ok_expression || !result->node || result->node->kind != enk_operation) return;
  il_expr_node* node = result->node;
  source_position pos = result->position;
  fill_operation_node(static_cast<operator_kind>(node->operation.op), true, target_type, node->operation.operands, node);
  make_lvalue_operand(result, node);
  result->position = pos;
}

void accept_void_null_for_pointer(operand* o, il_type* target) {
  if (!ex_microsoft_bugs() || ex_cplusplus()) return;
  if (!is_void_type(o->type) || !is_pointer_type(target)) return;
  if (o->kind != ok_expression || !o->node || !is_cast_node(o->node)) return;
  il_expr_node* inner = o->node->operation.operands;
  if (!inner || inner->kind != enk_constant || !inner->constant) return;
  if (!constant_is_null_pointer_value(inner->constant)) return;
  il_type* before = o->type;
  source_position pos = o->position;
  make_constant_operand(o, inner->constant);
  o->position = pos;
  expr_diag_at_type_type(145, ds_warning, &pos, before, target);
}

namespace {

// The class of a class-typed assignment target whose special members are
// known (not for an incomplete class).
il_type* assigned_class(const operand* left) {
  il_type* t = left->type ? skip_typerefs(left->type) : nullptr;
  return t && is_class_type(t) && class_special_members(t) ? t : nullptr;
}

// The value of "{v}" or "{}" assigned to a scalar: the left's type
// list-initialized from it (narrowing refused); false after an error.
bool braced_scalar_value(const operand* left, operand* right) {
  expr_list_element* list = right->list;
  expr_list_element* first = list ? list->nested : nullptr;
  source_position pos = right->position;
  il_type* target = rvalue_type(left->type);
  if (first && first->next && is_complex_type(target) && ex_cplusplus() && ex_gnu_version() >= 40700) {
    // GNU C++ 4.7 on: "z = {real, imaginary}".
    convert_initializer(list, target, false, true, false, 0, false, false, false, right, nullptr, nullptr);
    right->position = pos;
    return !operand_is_error(right);
  }
  if (first && first->next) {
    expr_error_at(147, &pos);
    return false;
  }
  if (first && first->kind != elk_operand) {
    expr_diag_at_type(2503, ds_error, &pos, target);
    return false;
  }
  if (!first) {
    il_constant zero;
    init_constant(&zero, ck_integer);
    if (!set_zero_value_constant(target, &zero)) {
      expr_error_at(29, &pos);
      return false;
    }
    make_constant_operand(right, &zero);
  } else {
    *right = *element_operand(first);
    if (operand_is_error(right)) return false;
    convert_initializing_operand(right, target, true, true, false, 0);
    if (operand_is_error(right)) return false;
  }
  right->position = pos;
  return true;
}

// The assignment as the C rules build it: the right operand converted to
// the target's type, a plain (for classes: bitwise) assignment.
void build_plain_assignment(operand* left, operand* right, const source_position* op_pos, operand* result) {
  source_position left_pos = left->position;
  if (report_operator_not_constant(op_pos)) return error_at_left(result, left_pos);
  if (!prepare_class_rvalue_target(left) && !prepare_assignment_target(left)) return error_at_left(result, left_pos);
  // An object of the same class is copied as it is by the trivial
  // operator=: its copy constructor takes no part (it may be deleted). A
  // prvalue is made as a temporary by the copy constructor where there is
  // one to call, else materialized as it is.
  il_type* class_target = skip_typerefs(rvalue_type(left->type));
  bool same_class_value = ex_cplusplus() && class_target && is_class_type(class_target) &&
                          skip_typerefs(rvalue_type(right->type)) == class_target;
  if (same_class_value && right->category == vc_prvalue) {
    if (right->kind == ok_expression && probe_copy_constructor(class_target, 0, true).kind != ssk_ok)
      materialize_as_xvalue(right);
    else
      same_class_value = false;
  }
  // An object of a derived class is copied from its base part, as the
  // trivial operator='s reference parameter binds it: no base object is
  // made from it (the base's copy constructor may be deleted).
  il_type* right_class = skip_typerefs(rvalue_type(right->type));
  if (ex_cplusplus() && class_target && is_class_type(class_target) && !same_class_value && right_class &&
      is_class_type(right_class) && right->kind == ok_expression && !classes_are_same(right_class, class_target) &&
      find_base_class(right_class, class_target)) {
    if (right->category == vc_prvalue) materialize_as_xvalue(right);
    if (!convert_object_to_member_class(right, class_target, false, op_pos, true))
      return error_at_left(result, left_pos);
    same_class_value = true;
  }
  apply_operand_conversions(right, 0);
  if (right->kind == ok_error) return error_at_left(result, left_pos);
  il_type* target = rvalue_type(left->type);
  expr_operator_kind op =
      static_cast<expr_operator_kind>(binary_operator_kind_for_token(target, tok_equal));
  accept_void_null_for_pointer(right, target);
  if (!same_class_value) convert_operand_to_type(right, target, nullptr, nullptr, false, 0, 515);
  if (right->kind == ok_error) return error_at_left(result, left_pos);
  build_assignment(left, right, op, target, op_pos, result);
}

}  // namespace

void assign_class_object(operand* left, operand* right, const source_position* op_pos, bool qualified,
                         operand* result) {
  source_position left_pos = left->position;
  il_type* cls = skip_typerefs(left->type);
  fe_symbol* chosen = select_assignment_operator(cls, left, right, op_pos);
  if (!chosen) return error_at_left(result, left_pos);
  il_routine* r = symbol_routine(chosen);
  // An unevaluated operand marks no use, which is where a deleted choice
  // is reported otherwise.
  if (r && (r->routine_flags[12] & rf12_deleted) && !context_potentially_evaluated()) {
    if (expr_error_permitted()) report_deleted_function_use(chosen, op_pos);
    return error_at_left(result, left_pos);
  }
  if (r && (r->routine_flags[17] & rf17_trivial)) {
    // The trivial operator= of an xvalue ("std::move(a) = b") assigns the
    // object it designates.
    if (operand_is_xvalue(left) && left->kind == ok_expression && left->node) {
      left->node->expr_flags &= static_cast<uint8_t>(~ef_is_xvalue);
      left->node->expr_flags |= ef_is_lvalue;
    }
    if (right->kind == ok_braced_list) {
      // "c = {a, b}" by the trivial copy: the list makes the class's value.
      expr_list_element* list = make_operand_element(right);
      operand value;
      convert_initializer(list, cls, false, true, false, 0, false, false, false, &value, nullptr, nullptr);
      free_list_element(list);
      if (operand_is_error(&value)) return error_at_left(result, left_pos);
      return build_plain_assignment(left, &value, op_pos, result);
    }
    if (class_is_empty(cls)) {
      // An empty class has nothing to copy, and its object may share its
      // address with other data (an empty base, as std::tuple keeps its
      // deleter): a copy of its byte would overwrite that. The operands
      // are evaluated; the result is the left one.
      apply_operand_conversions(right, aoc_keep_lvalue);
      apply_operand_conversions(left, aoc_keep_lvalue);
      make_binary_operation_operand(eok_comma, left->type, right, left, true, result);
      result->position = left_pos;
      return;
    }
    return build_plain_assignment(left, right, op_pos, result);
  }
  operand function;
  pending_use* uses = note_symbol_use(chosen, op_pos);
  make_routine_operand(qualified, chosen, op_pos, uses, &function);
  function.position = *op_pos;
  expr_list arguments{};
  list_add(&arguments, make_operand_element(right), false);
  check_call(&function, left, &arguments, op_pos, result);
  result->position = left_pos;
  if (result->kind != ok_constant) add_operand_flags(0x02, result);
  define_implicit_member_for_use(r);
}

void do_simple_assignment(operand* left, operand* right, const source_position* op_pos,
                          operand* result) {
  if (left->kind == ok_property) return assign_property(left, right, result);
  if (operand_is_error(left) || operand_is_error(right)) return error_at_left(result, left->position);
  if (ex_cplusplus() && assigned_class(left)) return assign_class_object(left, right, op_pos, false, result);
  // Assignment operators are members: a left operand that is no class
  // takes the built-in assignment.
  build_plain_assignment(left, right, op_pos, result);
}

void scan_assignment_operator(operand* left, operand* result, bool* braced) {
  source_position pos = current_token.position;
  next_token();
  bool refused = false;
  if (must_be_constant()) {
    expr_error_at(57, &pos);
    refused = true;
  }
  operand right;
  scan_assignment_right(&right, braced);
  if (refused) return error_at_left(result, left->position);
  // "x = {v}": a class's operator= takes the list as its argument; a
  // scalar is assigned T{v} (T{} for "{}").
  if (*braced && !operand_is_error(left) && !(ex_cplusplus() && assigned_class(left))) {
    if (!braced_scalar_value(left, &right)) return error_at_left(result, left->position);
  }
  // An overloaded function's name assigned: the member of the left's type.
  if (right.kind == ok_overload_set && left->kind != ok_error && left->type)
    resolve_overload_set_to_type(&right, left->type);
  do_simple_assignment(left, &right, &pos, result);
}

void scan_compound_assignment(operand* left, operand* result, bool* braced) {
  token_kind tok = current_token.kind;
  source_position pos = current_token.position;
  source_position left_pos = left->position;
  next_token();
  bool refused = false;
  if (must_be_constant()) {
    expr_error_at(57, &pos);
    refused = true;
  }
  operand right;
  scan_assignment_right(&right, braced);
  if (left->kind == ok_property) {
    if (refused || *braced) {
      if (*braced) expr_error_at(2497, &right.position);
      free_expr_list(left->list);
      return error_at_left(result, left_pos);
    }
    return property_compound_assignment(left, plain_operator(tok), &pos, &right, result);
  }
  // Only "=" takes a list for a scalar; an overloaded compound operator
  // of a class gets it as its argument.
  if (*braced && !operand_is_error(left) && !(ex_cplusplus() && assigned_class(left))) {
    expr_error_at(2497, &right.position);
    return error_at_left(result, left_pos);
  }
  if (left->kind == ok_event) {
    subsystem_not_available("event operators");
    return;
  }
  if (!refused && operands_may_overload(left, &right) &&
      resolve_operator_overload(operator_kind_of_token[tok], 0, left, &right, &pos, result))
    return;
  if (refused || report_operator_not_constant(&pos)) return error_at_left(result, left_pos);
  if (left->kind == ok_error || right.kind == ok_error) return error_at_left(result, left_pos);
  // Category checks on the values of both operands. Taking the value makes
  // the shared node a prvalue: an xvalue target ("S().v += 1") is told first.
  const bool xvalue_target = operand_is_xvalue(left);
  operand left_value = *left;
  apply_operand_conversions(&left_value, 0);
  apply_operand_conversions(&right, 0);
  if (left_value.kind == ok_error || right.kind == ok_error) return error_at_left(result, left_pos);
  token_kind plain = plain_operator(tok);
  il_type* type = nullptr;
  bool pointer_arithmetic = false;
  if (is_vector_or_vecreg_type(left_value.type) || is_vector_or_vecreg_type(right.type)) {
    operand* vec = is_vector_or_vecreg_type(left_value.type) ? &left_value : &right;
    operand* other = vec == &left_value ? &right : &left_value;
    if (!vector_operand_result_type(vec, other->type, vec == &right, &type))
      return error_at_left(result, left_pos);
    bool integral_only = plain == tok_percent || plain == tok_shift_left ||
                         plain == tok_shift_right || plain == tok_amp || plain == tok_caret ||
                         plain == tok_bar;
    if (integral_only && is_float_vector_type(type)) {
      operand_error(integral_message(), vec);
      return error_at_left(result, left_pos);
    }
    if (is_vector_or_vecreg_type(left_value.type) && is_vector_or_vecreg_type(right.type) &&
        !types_are_equivalent(left_value.type, right.type, 0)) {
      expr_diag_at_type_type(1648, ds_error, &pos, left_value.type, right.type);
      return error_at_left(result, left_pos);
    }
  } else {
    bool ok = true;
    switch (plain) {
      case tok_star:
      case tok_slash:
        ok = require_arithmetic_operand(&left_value) & require_arithmetic_operand(&right);
        break;
      case tok_plus:
      case tok_minus:
        if (is_pointer_type(left_value.type)) {
          il_type* pointee = pointed_to_type(left_value.type);
          if (ex_gnu_c() && (is_void_type(pointee) || is_routine_type(pointee)))
            expr_warning_at(1157, &pos);
          else
            ok = require_object_pointer_operand(&left_value, 854);
          ok = ok && require_integral_operand(&right);
          pointer_arithmetic = true;
        } else {
          ok = require_arithmetic_operand(&left_value) & require_arithmetic_operand(&right);
        }
        break;
      case tok_shift_left:
      case tok_shift_right:
      case tok_percent:
      case tok_amp:
      case tok_caret:
      case tok_bar:
        ok = require_integral_operand(&left_value) & require_integral_operand(&right);
        break;
      default:
        break;
    }
    if (!ok) return error_at_left(result, left_pos);
  }
  // The target keeps its lvalue; the right operand takes the operation type.
  if (xvalue_target) {
    operand_error(138, left);
    return error_at_left(result, left_pos);
  }
  if (!prepare_assignment_target(left)) return error_at_left(result, left_pos);
  expr_operator_kind op = eok_last;
  if (type) {
    convert_operand_to_type_implicit(type, &right, false);
  } else if (pointer_arithmetic) {
    type = rvalue_type(left->type);
    promote_operand(&right);
  } else if (plain == tok_shift_left || plain == tok_shift_right) {
    if (ex_old_c()) {
      type = usual_arithmetic_conversion_type(&left_value, &right);
      convert_operand_to_type_implicit(get_integer_type(ik_int), &right, false);
    } else {
      promote_operand(&right);
      type = promoted_operand_type(&left_value);
    }
  } else {
    uint8_t chosen = eok_last;
    int float_kind = 0;
    il_type* complex_type = nullptr;
    if (ex_c99() && (is_complex_or_imaginary_type(left_value.type) ||
                     is_complex_or_imaginary_type(right.type)) &&
        select_complex_operator(tok, &left_value, &right, &complex_type, &chosen, &float_kind)) {
      type = complex_type;
    } else {
      apply_microsoft_long_rule(&left_value, &right);
      type = usual_arithmetic_conversion_type(&left_value, &right);
      int width = operation_wrap_width(&left_value, &right);
      bool right_signed = is_signed_integer_type(right.type);
      convert_operand_to_type_implicit(type, &right, false);
      wrap_converted_operand(&right, right_signed, width);
    }
  }
  op = static_cast<expr_operator_kind>(binary_operator_kind_for_token(left->type, tok));
  if (context_potentially_evaluated() && right.kind == ok_constant) {
    if ((plain == tok_slash || plain == tok_percent) && operand_is_zero_constant(&right))
      expr_warning_at(plain == tok_percent ? 180 : 39, &pos);
    if ((plain == tok_shift_left || plain == tok_shift_right) && left_value.kind == ok_constant) {
      constant_message message;
      check_shift_count(type, &right.constant, &message);
      if (message.number) expr_diag_at(message.number, message.severity, &pos);
    }
  }
  build_assignment(left, &right, op, rvalue_type(left->type), &pos, result);
}

void scan_comma_operator(operand* left, operand* result) {
  source_position pos = current_token.position;
  source_position left_pos = left->position;
  next_token();
  expr_context* ctx = curr_expr_context;
  bool accepted_in_constant = ex_c99() && ctx && !ctx->potentially_evaluated;
  bool refused = false;
  if (!accepted_in_constant && must_be_constant()) {
    expr_error_at(57, &pos);
    refused = true;
  }
  operand right;
  scan_expression_token(&right, nullptr, prec_comma, 0);
  // Without a matching operator, the built-in comma.
  if (!refused && operands_may_overload(left, &right) &&
      resolve_operator_overload(onk_comma, oof_quiet | oof_no_builtins, left, &right, &pos, result))
    return;
  if (refused) return error_at_left(result, left_pos);
  check_discarded_value(left);
  bool lvalue = false;
  // A C++ comma expression is an lvalue when its right operand is one, an
  // array or a function one too (sizeof(0, a) is the array's size).
  if (ex_cplusplus() || (ex_gnu_c() && ex_gnu_version() < 40000)) {
    apply_operand_conversions(&right, ex_cplusplus() ? aoc_default : aoc_keep_lvalue);
    lvalue = right.kind != ok_error && operand_is_lvalue(&right);
  } else {
    apply_operand_conversions(&right, 0);
  }
  if (left->kind == ok_error || right.kind == ok_error) return error_at_left(result, left_pos);
  bool both_constant = left->kind == ok_constant && right.kind == ok_constant;
  // "(0, K)" in a lambda is K's object, as K alone is: the mark stays for a
  // reference bound to it or its address.
  const bool uncaptured = ex_cplusplus() && (right.flags2 & of2_uncaptured_value);
  make_binary_operation_operand(eok_comma, right.type, left, &right, lvalue, result);
  if (uncaptured && result->kind != ok_error) result->flags2 |= of2_uncaptured_value;
  if (both_constant && !ex_cxx_constexpr() && !ex_microsoft() && !accepted_in_constant)
    add_operand_flags(0x01, result);
  if (!accepted_in_constant) add_operand_flags(0x02, result);
  result->position = left_pos;
}

namespace {

// "throw local;": a local the throw leaves behind (declared inside the
// innermost try block around it, or with none; a handler's parameter too,
// not the function's) is moved from when its class has a move constructor
// for it, as a returned local is.
void move_thrown_local(operand* o) {
  if (!cpp11_mode() || o->kind != ok_expression || !o->node || operand_is_xvalue(o)) return;
  const il_expr_node* e = o->node;
  e = without_parens(e);
  if (e->kind != enk_variable || !e->variable) return;
  const il_variable* v = e->variable;
  if (!(v->header.flags2 & ehf2_is_local) || (v->sclass != sc_auto && v->sclass != sc_register) || v->param_type)
    return;
  il_type* cls = skip_typerefs(o->type);
  if (!cls || !is_class_type(cls) || is_reference_type(skip_typerefs(v->type))) return;
  std::uint8_t qualifiers = get_type_qualifiers(o->type, 0);
  if ((qualifiers & tq_volatile) || !declared_inside_innermost_try(v)) return;
  special_selection s = probe_copy_constructor(cls, qualifiers, true);
  if (s.kind == ssk_ok && s.chosen && is_move_constructor_routine(symbol_routine(s.chosen), cls))
    make_operand_xvalue(o);
}

}  // namespace

// "throw" and "throw operand": an enk_throw node of type void; with an
// operand its supplement holds the thrown type and the initialization of
// the exception object (a class object is copy-initialized, anything else
// takes the converted value).
void scan_throw_expression(operand* result) {
  source_position pos = current_token.position;
  bool failed = false;
  if (fe_settings.sw[opt_exceptions]) {
    if (must_be_constant()) {
      expr_error_at(57, &pos);
      failed = true;
    } else if (report_operator_not_constant(&pos)) {
      failed = true;
    }
  } else {
    expr_error_at(542, &pos);
    failed = true;
  }
  next_token();
  il_expr_node* node = make_expr_node(enk_throw);
  node->type = get_void_type();
  if (token_starts_expression(current_token.kind)) {
    operand value;
    scan_expression_token(&value, nullptr, prec_assignment, 0);
    il_type* type = value.type;
    bool is_class = value.kind != ok_error && is_class_type(skip_typerefs(type));
    if (!is_class && value.kind != ok_error) {
      apply_operand_conversions(&value, 0);
      type = value.type;
    }
    if (value.kind == ok_error) {
      failed = true;
    } else if (is_void_type(skip_typerefs(type))) {
      expr_error_at(603, &value.position);
      failed = true;
    } else if (is_incomplete_type(type)) {
      expr_error_at(70, &value.position);
      failed = true;
    } else if (is_pointer_type(skip_typerefs(type)) && !is_void_type(skip_typerefs(pointed_to_type(skip_typerefs(type)))) &&
               is_incomplete_type(pointed_to_type(skip_typerefs(type)))) {
      expr_error_at(1286, &value.position);
      failed = true;
    } else if (is_class && check_abstract_class_type(skip_typerefs(type), 323, &value.position)) {
      failed = true;
    }
    if (!failed) {
      il_dynamic_init* init = nullptr;
      if (is_class) {
        bool reported = false;
        move_thrown_local(&value);
        init = copy_initialize_class(skip_typerefs(type), &value, 0, &pos, &reported);
        if (!init) {
          if (!reported) expr_diag_at_type_type(417, ds_error, &pos, type, skip_typerefs(type));
          failed = true;
        }
      } else {
        init = make_dynamic_init(dik_expression);
        init->value = operand_to_expr_node(&value);
      }
      node->throw_supp->type = type;
      node->throw_supp->dynamic_init = init;
      // The exception object is destroyed by the class's destructor when
      // its last handler ends.
      il_type* cls = skip_typerefs(type);
      if (is_class && class_needs_destruction(cls)) {
        if (fe_symbol* dtor = class_destructor(cls)) {
          report_deleted_function_use(dtor, &pos);
          check_member_access(cls, cls, dtor, &pos);
          mark_symbol_use(context_potentially_evaluated(), dtor, &pos, 0x04);
          node->throw_supp->routine = symbol_routine(dtor);
          define_implicit_member_for_use(node->throw_supp->routine);
        }
      }
    }
  } else {
    node->throw_supp = nullptr;
  }
  if (failed) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  make_expression_operand(result, node);
  add_operand_flags(0x02, result);
  result->position = pos;
}

bool token_starts_expression(token_kind kind) {
  switch (kind) {
    case tok_identifier: case tok_float_constant: case tok_fixed_point_constant:
    case tok_int_constant: case tok_char_constant: case tok_string_literal:
    case tok_user_defined_literal: case tok_cli_typeid: case tok_lparen:
    case tok_plus_plus: case tok_minus_minus: case tok_amp: case tok_star: case tok_plus:
    case tok_minus: case tok_tilde: case tok_exclaim: case tok_sizeof: case tok_generic:
    case tok_genericfx: case tok_ALIGNOF: case tok_INTADDR: case tok_va_start:
    case tok_va_arg: case tok_va_end: case tok_va_copy: case tok_builtin_offsetof:
    case tok_uuidof: case tok_super: case tok_LPREFIX: case tok_gcnew: case tok_safe_cast:
    case tok_func: case tok_FUNCTION: case tok_PRETTY_FUNCTION: case tok_FUNCDNAME:
    case tok_builtin_types_compatible_p: case tok_real: case tok_imag: case tok_colon_colon:
    case tok_delete: case tok_new: case tok_operator: case tok_this: case tok_throw:
    case tok_const_cast: case tok_dynamic_cast: case tok_reinterpret_cast:
    case tok_static_cast: case tok_typeid: case tok_false: case tok_true: case tok_typename:
    case tok_decltype: case tok_gnu_null: case tok_nullptr: case tok_ms_nullptr:
    case tok_is_final: case tok_is_assignable: case tok_noexcept: case tok_alignof: case tok_builtin_complex:
    case tok_Generic: case tok_I: case tok_NAN: case tok_INFINITY: case tok_vec_step:
    case tok_assume: case tok_noop:
      return true;
    case tok_lbracket:
      return ex_cplusplus() && ex_option(opt_lambdas);
    case tok_percent:
      return ex_cli();
    case tok_decltype_construct: case tok_char: case tok_double: case tok_float: case tok_int:
    case tok_long: case tok_short: case tok_signed: case tok_unsigned: case tok_void:
    case tok_c_bool: case tok_complex: case tok_imaginary: case tok_char16_t:
    case tok_char32_t: case tok_wchar_t: case tok_bool: case tok_vector: case tok_pixel:
    case tok_vecreg:
      return ex_cplusplus();
    case tok_int8: case tok_int16: case tok_int32: case tok_int64:
      return ex_cplusplus() && ex_microsoft();
    case tok_struct: case tok_union: case tok_ms_interface: case tok_class: case tok_enum:
    case tok_enum_class: case tok_enum_struct:
      return ex_cplusplus() && (ex_microsoft() || (ex_gnu_cpp() && ex_gnu_version() < 30400));
    default:
      if (kind >= tok_has_assign && kind <= tok_is_value_class) return true;
      return false;
  }
}
