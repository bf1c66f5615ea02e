// ".*" and "->*": the left operand is the object (a class glvalue, or a
// pointer to one for "->*"), the right one a pointer to a member of that
// class or of one of its bases. A data member gives the member object; a
// member function is bound to the object and must be called at once.
#include "cfe/expr/pm_selection.h"

#include "cfe/class/base_lookup.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/call_expressions.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/il_services.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/lex/scanner.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Shared error exit: nothing is reported here, so a diagnostic must already have been given. The
// error operand keeps the start of the left operand as its position.
void fail(operand* result, const source_position& start) {
  make_error_operand(result);
  result->position = start;
}

// The routine type's ref-qualifier: 0 none, 1 "&", 2 "&&".
int ref_qualifier_of(il_type* routine_type) {
  // Typedefs are stripped first so that a qualifier on the underlying routine type is found. A
  // null type, a non-routine or a routine without a supplement counts as having no qualifier, and
  // bit 0x80 is tested before 0x40.
  il_type* r = skip_typerefs(routine_type);
  if (!r || r->kind != tk_routine || !r->routine.routine_supplement) return 0;
  std::uint8_t b = r->routine.routine_supplement->byte;
  return (b & 0x80) ? 2 : (b & 0x40) ? 1 : 0;
}

}  // namespace

// Works in three stages: scan the right operand, check both operands while the object still has
// its own class, then convert the object to the member's class and build the result. A data member
// gives an operation node. A member function gives the member pointer itself, and the object goes
// out through bound_object for scan_pm_call.
void scan_pm_selection(operand* left, operand* result, operand* bound_object) {
  bool arrow = current_token.kind == tok_arrow_star;
  source_position pos = current_token.position;
  source_position start = left->position;
  bool refused = false;
  if (expr_context* ctx = curr_expr_context; ctx && must_be_constant()) {
    int message = ctx->kind == eck_pp_expression      ? 58
                  : ctx->kind == eck_integral_constant ? 60
                  : ctx->kind == eck_template_argument ? 531
                                                       : 57;
    // The error is only remembered here. The right operand is still scanned below, so the scanner
    // ends up past the whole expression before the error operand is returned.
    expr_error_at(message, &pos);
    refused = true;
  }
  next_token();
  operand right;
  scan_expression_token(&right, nullptr, prec_pm, 0);
  if (refused || left->kind == ok_error || right.kind == ok_error) return fail(result, start);
  if (is_template_param_type(left->type) || is_template_param_type(right.type))
    return (void)subsystem_not_available("pointer-to-member selection in templates");
  // "->*" on a class object: its operator->*.
  if (arrow && (is_class_type(left->type) || is_enum_type(left->type)) &&
      resolve_operator_overload(onk_arrow_star, oof_quiet, left, &right, &pos, result)) {
    // The overload resolution has already filled in the result, so the built-in checks below are
    // skipped and only the position is adjusted.
    result->position = start;
    return;
  }
  // Conversions work on a copy, because the flags of the untouched left operand are merged into
  // the result at the end.
  operand object = *left;
  // For "->*" the pointer's value is needed. For ".*" the lvalue must survive, since the value
  // category of the object decides the category of the result and the ref-qualifier checks.
  apply_operand_conversions(&object, arrow ? 0u : aoc_keep_lvalue);
  if (object.kind == ok_error) return fail(result, start);
  il_type* object_class = nullptr;
  if (arrow) {
    if (!is_pointer_type(object.type)) {
      operand_error(44, &object);
      return fail(result, start);
    }
    object_class = pointed_to_type(object.type);
    if (!is_class_type(object_class)) {
      operand_error(132, &object);
      return fail(result, start);
    }
  } else {
    object_class = object.type;
    if (!is_class_type(object_class)) {
      operand_error(154, &object);
      return fail(result, start);
    }
  }
  apply_operand_conversions(&right, 0);
  if (right.kind == ok_error) return fail(result, start);
  if (!is_ptr_to_member_type(right.type)) {
    operand_error(381, &right);
    return fail(result, start);
  }
  il_type* member_class = skip_typerefs(ptr_to_member_class_type(right.type));
  il_type* member_type = ptr_to_member_member_type(right.type);
  il_type* oc = skip_typerefs(object_class);
  // Both classes had their typedefs stripped, so comparing pointers is enough for the same class.
  // With D derived from B, an "int B::*" applied to a D object passes through the base lookup,
  // while an unrelated class gets error 523.
  if (oc != member_class && !find_base_class(oc, member_class)) {
    operand_error_types(523, &right, object_class, member_class);
    return fail(result, start);
  }
  // "->*" designates what the pointer points to, which is an lvalue whatever the pointer's own
  // category. When both flags are false the object is a prvalue.
  bool object_lvalue = arrow || (operand_is_lvalue(&object) && !operand_is_xvalue(&object));
  bool object_xvalue = !arrow && operand_is_xvalue(&object);
  if (is_routine_type(member_type)) {
    // A "&&" function refuses an lvalue object, which includes every use of "->*" (2614). A "&"
    // function refuses an xvalue or prvalue object, which only ".*" can supply (2613).
    int ref = ref_qualifier_of(member_type);
    if (ref == 2 && object_lvalue) {
      operand_error_type(2614, &right, right.type);
      return fail(result, start);
    }
    if (ref == 1 && !arrow && !object_lvalue) {
      operand_error_type(2613, &right, right.type);
      return fail(result, start);
    }
  }
  if (oc != member_class && !convert_object_to_member_class(&object, member_class, arrow, &pos))
    return fail(result, start);
  if (is_routine_type(member_type)) {
    // Bound to the object; the call completes it.
    *result = right;
    // The flag and the function category mark the operand as something to be called; scan_pm_call
    // takes both off again.
    result->flags |= of_member_through_object;
    result->category = vc_function;
    result->position = start;
    if (bound_object) *bound_object = object;
    return;
  }
  il_type* type = member_pointer_result_type(right.type, arrow ? object_class : object.type);
  il_expr_node* object_node = operand_to_expr_node(&object);
  il_expr_node* pm_node = operand_to_expr_node(&right);
  // The operation node receives its operands as a linked list, the object first and the member
  // pointer second. The list must end after the second node.
  object_node->next = pm_node;
  pm_node->next = nullptr;
  il_expr_node* node = make_operation_node(arrow ? eok_points_to_pm : eok_dot_pm, type, object_node);
  if (object_lvalue || object_xvalue) {
    // An xvalue travels as an lvalue operand whose node carries the xvalue mark, so the mark has
    // to be set before the operand is made.
    if (object_xvalue) mark_expr_xvalue(node);
    make_lvalue_operand(result, node);
  } else {
    node->type = rvalue_type(type);
    make_expression_operand(result, node);
  }
  merge_nonconstant_flags(result, left);
  merge_nonconstant_flags(result, &right);
  result->position = start;
}

// Expects the current token to be the "(" of the call, and callee and object to be the pair that
// scan_pm_selection produced. The parameter types come from the routine type inside the member
// pointer type.
void scan_pm_call(operand* callee, operand* object, operand* result) {
  source_position paren = current_token.position;
  source_position start = callee->position;
  next_token();
  expr_list arguments{};
  scan_call_argument_list(&arguments);
  il_type* routine_type = ptr_to_member_member_type(callee->type);
  call_argument_state state;
  init_call_argument_state(&state, routine_type, nullptr, &paren);
  il_expr_node* args = check_call_arguments(&state, &arguments);
  // Tested only after the arguments have been scanned and checked, so a bad object does not leave
  // the argument list unread.
  if (object->kind == ok_error) {
    make_error_operand(result);
  } else {
    // A copy is turned back into a plain member pointer value, undoing the flag and category set
    // by scan_pm_selection. The caller's callee stays as it was.
    operand function = *callee;
    function.flags &= static_cast<uint8_t>(~of_member_through_object);
    function.category = vc_prvalue;
    make_call_operand(&function, object, args, 0, &paren, result, nullptr);
  }
  result->position = start;
  if (result->kind != ok_constant) add_operand_flags(0x02, result);
}
