/*
 * Parses and checks calls whose callee is a compiler built-in that ordinary call handling cannot
 * treat as a plain function. The va forms, __builtin_choose_expr, __builtin_addressof and the
 * one-operand built-ins read their own argument tokens, with scan_special_builtin_call choosing
 * the scanner by built-in number. The atomic built-ins instead receive an argument list that is
 * already scanned, and are turned into a call of a sized routine found by name. Folding works on a
 * finished call node and replaces it with a constant. Most paths report failure by leaving an
 * error operand in result, so a caller tests the operand's kind.
 */
#include "cfe/expr/builtin_calls.h"
#include "cfe/class/implicit_members.h"

#include <cstdio>
#include <cstring>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/call_expressions.h"
#include "cfe/expr/conditional_operator.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Zero stands for "not a built-in", and callers rely on it. A null routine is accepted, so the
// answer of a callee lookup can be passed in unchecked. The number is read only when special_kind
// is sfk_none.
uint16_t builtin_number_of(const il_routine* r) {
  if (!r || r->special_kind != sfk_none) return 0;
  return r->special_value.builtin_number;
}

il_routine* callee_routine(const operand* callee) { return operand_routine(callee); }

// Sizes are filled in on demand, so both types are laid out before the size fields are compared.
// Typerefs are skipped because the size is read from the underlying type.
bool same_size(il_type* a, il_type* b) {
  set_type_size_and_alignment(a);
  set_type_size_and_alignment(b);
  return skip_typerefs(a)->size == skip_typerefs(b)->size;
}

// The checks common to the four va forms; false when the form is refused.
bool va_form_allowed(const source_position* pos) {
  // Contexts ordered up to eck_template_argument that demand a constant get error 57 here.
  // Elsewhere report_operator_not_constant decides, and its true answer means the form is refused.
  expr_context* ctx = curr_expr_context;
  if (ctx && must_be_constant() && ctx->kind <= eck_template_argument) {
    expr_error_at(57, pos);
    return false;
  }
  return !report_operator_not_constant(pos);
}

// The keyword forms read their own "("; the routine forms find it read.
bool open_va_form(operand* callee) {
  // A non-null callee means scan_special_builtin_call has already consumed "(". With a null callee
  // the current token is still the keyword, so it is passed first and then "(" is required.
  if (callee) return true;
  next_token();
  return require_token(tok_lparen, 126);
}

void close_va_form() { require_token(tok_rparen, 18); }

// A null node is how the va scanners signal failure: it becomes an error operand. The position is
// set on both paths, after the operand is made.
void va_result(operand* result, il_expr_node* node, const source_position& pos) {
  if (!node) {
    make_error_operand(result);
  } else {
    make_expression_operand(result, node);
    add_operand_flags(0x02, result);
  }
  result->position = pos;
}

// The va_list operand of the four forms; null after an error.
il_expr_node* scan_va_list_operand(bool modified, int message, bool* error) {
  operand o;
  // Comma is a stop token only while this operand is read, so that error recovery can halt at the
  // separator. The raise and the lower must stay paired.
  raise_stop_token(tok_comma);
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  lower_stop_token(tok_comma);
  il_type* va_list = builtin_va_list_type();
  bool ok = false;
  if (o.kind != ok_error && va_list) {
    // When va_list is an array type, the operand is allowed to decay, and it must then be a
    // prvalue of the matching pointer type. This also accepts a va_list received as a parameter,
    // which the language has already adjusted to a pointer.
    if (is_array_type(va_list)) {
      apply_operand_conversions(&o, 0);
      ok = o.kind != ok_error && o.category == vc_prvalue &&
           types_are_equivalent(o.type, array_to_pointer_type(va_list), 0);
    } else {
      // A va_list that is not an array must be named by an lvalue, so the conversions keep it as
      // one and an xvalue is refused.
      apply_operand_conversions(&o, aoc_keep_lvalue);
      ok = o.kind != ok_error && operand_is_lvalue(&o) && !operand_is_xvalue(&o) &&
           types_are_equivalent(rvalue_type(o.type), rvalue_type(va_list), 0);
    }
  }
  if (!ok) {
    // An operand that is already an error has had its diagnostic, so the caller's message is given
    // only for a readable operand of the wrong kind.
    if (o.kind != ok_error) expr_error_at(message, &o.position);
    *error = true;
    return nullptr;
  }
  note_operand_modified(&o, !modified);
  return operand_to_expr_node(&o);
}

// The last named parameter of the function being defined, when it has an
// ellipsis; null otherwise.
il_variable* last_parameter_of_ellipsis_function() {
  // Both the scope and the routine are needed: the routine type tells whether there is an
  // ellipsis, while the parameter variables hang on the scope. A function with an ellipsis but no
  // named parameter also yields null.
  il_scope* fs = innermost_function_scope();
  il_routine* routine = current_function_routine();
  if (!fs || !routine) return nullptr;
  il_type* type = skip_typerefs(routine->type);
  if (!type || type->kind != tk_routine || !type->routine.routine_supplement) return nullptr;
  if (!(type->routine.routine_supplement->routine_type_flags & rtf_has_ellipsis)) return nullptr;
  il_variable* last = fs->parameters;
  while (last && last->next) last = last->next;
  return last;
}

}  // namespace

// Parses both va_start forms; single_operand selects the one without a parameter name. A refused
// form is still read to its ")", so the token stream stays in step, and the collected error flag
// turns the result into an error operand at the end.
void scan_va_start(operand* result, operand* callee, bool single_operand) {
  source_position pos = callee ? callee->position : current_token.position;
  if (!open_va_form(callee)) return va_result(result, nullptr, pos);
  bool allowed = va_form_allowed(&pos);
  il_variable* last = last_parameter_of_ellipsis_function();
  if (!last && allowed) {
    expr_error_at(1177, &pos);
    allowed = false;
  }
  bool error = !allowed;
  il_expr_node* list = scan_va_list_operand(true, 930, &error);
  il_expr_node* node = nullptr;
  if (!single_operand) {
    // Without the comma there is no second operand to read, so tokens are skipped to a stop token
    // and close_va_form still looks for ")".
    if (!require_token(tok_comma, 254)) {
      skip_to_stop_token();
      error = true;
    } else {
      operand second;
      scan_expression_token(&second, nullptr, prec_whole, sef_comma_ends);
      // The operand is kept as an lvalue here because operand_variable has to recognise the
      // variable itself. It is converted to a value further down, once the check against the last
      // parameter is done.
      apply_operand_conversions(&second, aoc_keep_lvalue);
      il_variable* named = nullptr;
      bool is_variable = second.kind != ok_error && operand_variable(&second, &named);
      // Anything but the last named parameter draws message 930. For f(int a, int b, ...),
      // va_start(ap, b) passes, while va_start(ap, a) warns in GNU mode, where the node is still
      // built, and is an error otherwise.
      if (second.kind != ok_error && !(is_variable && last && named == last)) {
        if (ex_gnu_mode()) {
          expr_warning_at(930, &second.position);
        } else {
          expr_error_at(930, &second.position);
          error = true;
        }
      }
      if (!error && list) {
        apply_operand_conversions(&second, 0);
        // Operands of an operation node form a chain through next, so the parameter is linked
        // behind the va_list before the node is made.
        list->next = operand_to_expr_node(&second);
        node = make_operation_node(eok_va_start, get_void_type(), list);
      }
    }
  } else if (!error && list) {
    node = make_operation_node(eok_va_start_single_arg, get_void_type(), list);
  }
  close_va_form();
  va_result(result, error ? nullptr : node, pos);
}

// Parses va_arg, whose second argument is a type name instead of an expression. The type starts as
// the error type, so a missing comma fails the checks below without a special case.
void scan_va_arg(operand* result, operand* callee) {
  source_position pos = callee ? callee->position : current_token.position;
  if (!open_va_form(callee)) return va_result(result, nullptr, pos);
  bool error = !va_form_allowed(&pos);
  il_expr_node* list = scan_va_list_operand(false, 931, &error);
  il_type* type = get_error_type();
  if (!require_token(tok_comma, 254)) {
    skip_to_stop_token();
    error = true;
  } else {
    type = scan_type_name(nullptr);
  }
  close_va_form();
  if (is_error_type(type)) error = true;
  // Functions, arrays and references cannot be fetched as values. The check is skipped after an
  // earlier error, which avoids a second diagnostic for the same call.
  if (!error && (is_routine_type(type) || is_array_type(type) || is_reference_type(type))) {
    expr_error_at(931, &pos);
    error = true;
  }
  // A class is fetched as its bytes, which only a class copied bitwise
  // and destroyed trivially allows.
  if (!error && ex_cplusplus() && is_class_type(skip_typerefs(type)) &&
      (!class_copy_is_trivial(skip_typerefs(type)) || class_needs_destruction(skip_typerefs(type)))) {
    expr_error_at(1305, &pos);
    error = true;
  }
  if (error || !list) return va_result(result, nullptr, pos);
  // In Microsoft mode the result is an lvalue of the requested type and no promotion is
  // considered; the other modes produce a value.
  if (ex_microsoft()) {
    make_lvalue_operand(result, make_lvalue_operation_node(eok_va_arg, type, list));
    add_operand_flags(0x02, result);
    result->position = pos;
    return;
  }
  // Variadic arguments arrive after the default promotions, so a type changed by them is fetched
  // in its promoted form and cast back. For va_arg(ap, char) the node has type int, warning 1159
  // is given if permitted, and the result is cast to char.
  il_type* promoted = default_argument_promoted_type(type);
  if (!types_are_equivalent(promoted, type, 0)) {
    if (expr_diag_permitted(ds_warning, 1159)) warning_at_type_type(1159, &pos, type, promoted);
    make_expression_operand(result, make_operation_node(eok_va_arg, promoted, list));
    cast_operand_to_type(type, result, &pos, false, false, true, false, 0);
  } else {
    make_expression_operand(result, make_operation_node(eok_va_arg, type, list));
  }
  add_operand_flags(0x02, result);
  result->position = pos;
}

// The operand is scanned and ")" consumed even when the form was refused; the node is built only
// if both the check and the operand succeeded.
void scan_va_end(operand* result, operand* callee) {
  source_position pos = callee ? callee->position : current_token.position;
  if (!open_va_form(callee)) return va_result(result, nullptr, pos);
  bool error = !va_form_allowed(&pos);
  il_expr_node* list = scan_va_list_operand(false, 932, &error);
  close_va_form();
  va_result(result, error || !list ? nullptr : make_operation_node(eok_va_end, get_void_type(), list),
            pos);
}

// Both operands are va_lists with the same message number, but only the first is passed as
// modified. The source is chained behind the target, so their order in the node is target, then
// source.
void scan_va_copy(operand* result, operand* callee) {
  source_position pos = callee ? callee->position : current_token.position;
  if (!open_va_form(callee)) return va_result(result, nullptr, pos);
  bool error = !va_form_allowed(&pos);
  il_expr_node* target = scan_va_list_operand(true, 1056, &error);
  il_expr_node* source = nullptr;
  if (!require_token(tok_comma, 254)) {
    skip_to_stop_token();
    error = true;
  } else {
    source = scan_va_list_operand(false, 1056, &error);
  }
  close_va_form();
  il_expr_node* node = nullptr;
  if (!error && target && source) {
    target->next = source;
    node = make_operation_node(eok_va_copy, get_void_type(), target);
  }
  va_result(result, node, pos);
}

// --- Built-in callees ---------------------------------------------------------------------

void check_builtin_callee(operand* callee, bool* special, bool* foldable) {
  *special = false;
  *foldable = false;
  il_routine* r = callee_routine(callee);
  uint16_t number = builtin_number_of(r);
  // Both answers are already false at this point, so an ordinary routine leaves through here
  // unchanged.
  if (!number) return;
  // The two argument-pack built-ins make sense only inside an inline function that has a named
  // parameter before its ellipsis; elsewhere error 1933 is put on the callee. They return with
  // special and foldable both false either way.
  if (number == bn_va_arg_pack || number == bn_va_arg_pack_len) {
    il_routine* routine = current_function_routine();
    bool inline_routine = routine && (routine->routine_flags[1] & rf1_inline);
    if (!inline_routine || !last_parameter_of_ellipsis_function()) {
      operand_error(1933, callee);
    }
    return;
  }
  *foldable = builtin_is_foldable(r, special);
  // This comes after builtin_is_foldable, which also writes special, so addressof ends up special
  // whatever that call decided.
  if (number == bn_addressof) *special = true;
}

// Asks the foldability question without diagnostics and without touching the callee. The special
// answer is dropped, and outside GNU mode the reply is false.
bool builtin_callee_is_foldable(const operand* callee) {
  if (!ex_gnu_mode()) return false;
  il_routine* r = callee_routine(callee);
  if (!builtin_number_of(r)) return false;
  bool special = false;
  return builtin_is_foldable(r, &special);
}

namespace {

// One alternative of __builtin_choose_expr: the chosen one into result
// with its value evaluated, the other into a scratch operand.
void scan_choose_expr_alternative(bool chosen, operand* result) {
  // The evaluation flag belongs to the caller's context, so it is saved, set for this alternative
  // and restored. The rejected alternative is still fully parsed and must be readable, but it
  // counts as unevaluated and its operand is thrown away.
  expr_context* ctx = curr_expr_context;
  uint8_t saved = ctx ? ctx->potentially_evaluated : 0;
  if (ctx) ctx->potentially_evaluated = chosen ? 1 : 0;
  operand scratch;
  operand* target = chosen ? result : &scratch;
  scan_expression_token(target, nullptr, prec_whole, sef_comma_ends);
  if (ctx) ctx->potentially_evaluated = saved;
  // Where the surroundings need a constant, only the chosen alternative has to be one; the other
  // may be any expression.
  if (chosen && ctx && must_be_constant()) {
    apply_operand_conversions(result, 0);
    if (result->kind != ok_constant && result->kind != ok_error) operand_error(28, result);
  }
}

void scan_builtin_choose_expr(operand* result) {
  source_position pos = current_token.position;
  expr_context ctx;
  // The condition gets a constant-expression context of its own, popped before the alternatives
  // are read, so that they are scanned under the rules of the surrounding expression.
  push_expr_context(&ctx, eck_constant_expression);
  operand condition;
  raise_stop_token(tok_comma);
  scan_expression_token(&condition, nullptr, prec_whole, sef_comma_ends);
  lower_stop_token(tok_comma);
  apply_operand_conversions(&condition, 0);
  pop_expr_context();
  bool failed = condition.kind == ok_error;
  if (!failed && !is_scalar_type(condition.type)) {
    operand_error(41, &condition);
    failed = true;
  }
  bool first = true;
  if (!failed) {
    // The alternative can be picked only from a known value, so a scalar that did not reduce to a
    // constant is error 28.
    if (condition.kind != ok_constant) {
      operand_error(28, &condition);
      failed = true;
    } else {
      first = !operand_is_null_value(&condition);
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (!require_token(tok_comma, 254)) {
      skip_to_stop_token();
      failed = true;
      break;
    }
    // With a nonzero condition first is true and i == 0 is chosen. With condition 0 first is
    // false: i = 0 gives true == false, not chosen, and i = 1 gives false == false, chosen. After
    // a failure neither is chosen, and both go to scratch.
    bool chosen = (i == 0) == first;
    scan_choose_expr_alternative(chosen && !failed, result);
  }
  if (failed) make_error_operand(result);
  result->position = pos;
}

// __builtin_classify_type and __builtin_constant_p: one operand, not
// evaluated.
void scan_one_operand_builtin(operand* result, operand* callee, uint16_t number) {
  source_position pos = callee->position;
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  bool in_body = innermost_function_scope() != nullptr;
  // Inside a function body the operand of __builtin_constant_p may end up in a real call, so it is
  // scanned as potentially evaluated despite the unevaluated context.
  if (number == bn_constant_p && in_body) ctx.potentially_evaluated = 1;
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  apply_operand_conversions(&o, 0);
  pop_expr_context();
  if (o.kind == ok_error) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  il_routine* r = callee_routine(callee);
  // The answer is converted to the return type the built-in was declared with; int serves when no
  // routine is found.
  il_type* result_type = r ? skip_typerefs(r->type)->routine.return_type : get_integer_type(ik_int);
  if (number == bn_classify_type) {
    make_int_constant_operand(result, builtin_classify_type_value(o.type));
    convert_operand_to_type_implicit(result_type, result, false);
    result->position = pos;
    return;
  }
  // __builtin_constant_p.
  bool string_literal = o.kind == ok_constant && o.constant.kind == ck_string;
  // A string literal counts as constant, while other address constants do not.
  if (o.kind == ok_constant && (string_literal || o.constant.kind != ck_address)) {
    make_int_constant_operand(result, 1);
  } else if (!in_body || must_be_constant()) {
    make_int_constant_operand(result, 0);
  } else {
    // Inside a body the answer can wait: an ordinary call with the scanned operand as its one
    // argument is built, and this path returns before the conversion below.
    expr_list args{};
    list_add(&args, make_operand_element(&o), false);
    check_call(callee, nullptr, &args, &pos, result);
    result->position = pos;
    return;
  }
  convert_operand_to_type_implicit(result_type, result, false);
  result->position = pos;
}

// __builtin_addressof(lvalue): the built-in address, whatever operator&
// the operand's class declares.
void scan_builtin_addressof(operand* result, const operand* callee) {
  source_position pos = callee->position;
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  // Functions, arrays and lvalues are kept undecayed, since the address must be that of the object
  // itself. For int a[3] the result points to the array, not to its first element.
  apply_operand_conversions(&o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
  if (o.kind == ok_error) {
    make_error_operand(result);
  } else if (o.category != vc_function && !operand_is_lvalue(&o)) {
    operand_error(159, &o);  // an lvalue is required
    make_error_operand(result);
  } else {
    address_of_operand(&o, &pos);
    *result = o;
  }
  result->position = pos;
}

}  // namespace

// Expects the current token to be "(" and consumes it together with the matching ")". The va
// scanners read ")" themselves, so their cases must not require it again, while the other cases
// do. The paren depth is raised and lowered once around the whole call.
void scan_special_builtin_call(operand* result, operand* callee) {
  uint16_t number = builtin_number_of(callee_routine(callee));
  next_token();  // "("
  raise_context_paren_depth();
  switch (number) {
    case bn_va_start:
    case bn_stdarg_start:
      scan_va_start(result, callee, false);
      break;
    case bn_varargs_start:
      scan_va_start(result, callee, true);
      break;
    case bn_va_arg:
      scan_va_arg(result, callee);
      break;
    case bn_va_end:
      scan_va_end(result, callee);
      break;
    case bn_va_copy:
      scan_va_copy(result, callee);
      break;
    case bn_choose_expr:
      scan_builtin_choose_expr(result);
      require_token(tok_rparen, 18);
      break;
    case bn_addressof:
      scan_builtin_addressof(result, callee);
      require_token(tok_rparen, 18);
      break;
    default:
      scan_one_operand_builtin(result, callee, number);
      require_token(tok_rparen, 18);
      break;
  }
  lower_context_paren_depth();
}

// Maps a type to the number __builtin_classify_type yields. Several answers depend on the emulated
// GNU version, where 30400 stands for 3.4.0: a bool gives 4 in C++ mode from that version on and 1
// otherwise.
int builtin_classify_type_value(il_type* type) {
  il_type* t = skip_typerefs(type);
  bool new_gnu = ex_gnu_cpp() && ex_gnu_version() >= 30400;
  switch (t->kind) {
    case tk_error:
    case tk_nullptr:
      return -1;
    case tk_void:
      return 0;
    case tk_integer:
      // Bool and enum types share the integer kind, so they are singled out before the general
      // answer of 1.
      if (new_gnu && is_bool_type(t)) return 4;
      if (new_gnu && is_enum_type(t)) return 3;
      return 1;
    case tk_float:
      return 8;
    case tk_imaginary:
    case tk_complex:
      return 9;
    case tk_pointer:
      // References and handles share the pointer kind and are told apart by flags: int& gives 6,
      // int* gives 5.
      return (t->pointer.pointer_flags & (pf_reference | pf_handle)) ? 6 : 5;
    case tk_routine:
      return new_gnu ? 10 : 5;
    case tk_array:
      return new_gnu ? 14 : 5;
    case tk_class:
    case tk_struct:
      return 12;
    case tk_union:
      return 13;
    case tk_ptr_to_member:
      if (!(ex_gnu_mode() && ex_gnu_version() >= 30400)) return 5;
      // From the stated GNU version on, a pointer to member function is classed as 12, the same
      // value as a class, and a pointer to data member as 7.
      return is_routine_type(ptr_to_member_member_type(t)) ? 12 : 7;
    default:
      return 5;
  }
}

// --- Generic atomic built-ins ----------------------------------------------------------

bool generic_atomic_builtin_shape(const il_routine* routine, int* argument_count,
                                  il_type** fixed_result) {
  // Gives the argument count and result type for each generic atomic built-in. A null fixed_result
  // after a true answer means the call yields the type of the object pointed to; for instance
  // bn_sync_val_compare_and_swap has 3 arguments and no fixed result, while the bool variant has 3
  // and returns bool.
  uint16_t n = builtin_number_of(routine);
  *fixed_result = nullptr;
  if (n == bn_atomic_load || n == bn_atomic_store || n == bn_atomic_store_n) {
    *argument_count = 3;
    *fixed_result = get_void_type();
  } else if (n == bn_atomic_exchange) {
    *argument_count = 4;
    *fixed_result = get_void_type();
  } else if (n == bn_atomic_compare_exchange || n == bn_atomic_compare_exchange_n) {
    *argument_count = 6;
    *fixed_result = get_bool_type();
  } else if ((n >= 465 && n <= 476) || n == bn_sync_lock_test_and_set || n == bn_atomic_load_n) {
    *argument_count = 2;
  } else if (n == bn_sync_bool_compare_and_swap) {
    *argument_count = 3;
    *fixed_result = get_bool_type();
  } else if (n == bn_sync_val_compare_and_swap || n == bn_atomic_exchange_n ||
             (n >= 485 && n <= bn_atomic_last)) {
    *argument_count = 3;
  } else if (n == bn_sync_lock_release) {
    *argument_count = 1;
    *fixed_result = get_void_type();
  } else {
    // The argument count is left unwritten on this path, so it may be read only after a true
    // answer.
    return false;
  }
  return true;
}

bool generic_atomic_builtin_routine(const il_routine* routine) {
  int count;
  il_type* fixed;
  return generic_atomic_builtin_shape(routine, &count, &fixed);
}

il_routine* lookup_builtin_routine_by_name(const char* name) {
  identifier_entry* id = nullptr;
  // The lookup enters the name when it is new, so asking has a side effect on the identifier
  // table. A routine bound in a scope numbered above 0 is passed over, which keeps a local
  // declaration of the same name from being picked.
  find_or_enter_identifier(name, std::strlen(name), &id);
  for (fe_symbol* s = id ? id->binding : nullptr; s; s = s->next_binding)
    if (s->kind == sk_routine && s->scope_number <= 0) return static_cast<il_routine*>(s->data);
  return nullptr;
}

// Rewrites a generic atomic call into a call of the routine for the object's size. The callee must
// be one that generic_atomic_builtin_shape accepts, since the count it gives drives the trimming
// below. The sized paths and the failures release the argument list, so the caller must not use it
// afterwards.
void resolve_generic_atomic_call(operand* callee, expr_list* arguments,
                                 const source_position* pos, operand* result) {
  il_routine* generic = callee_routine(callee);
  uint16_t number = builtin_number_of(generic);
  int expected = 0;
  il_type* fixed = nullptr;
  generic_atomic_builtin_shape(generic, &expected, &fixed);
  auto fail = [&]() {
    free_expr_list(arguments->first);
    make_error_operand(result);
  };
  // Argument count.
  int count = 0;
  expr_list_element* last_kept = nullptr;
  for (expr_list_element* e = arguments->first; e; e = e->next) {
    // Remembers the last argument to keep. With 2 expected and 3 given, the second is kept, the
    // third is freed after a warning, and the list's last pointer is moved back to the second.
    if (++count == expected) last_kept = e;
  }
  if (count > expected) {
    expr_warning_at(1746, pos);
    free_expr_list(last_kept->next);
    last_kept->next = nullptr;
    arguments->last = last_kept;
  } else if (count < expected) {
    expr_error_at(166, pos);
    return fail();
  }
  operand* first = element_operand(arguments->first);
  // The pointer argument is converted first because its pointee supplies the object's type, which
  // decides the size and, without a fixed result, the type of the call.
  apply_operand_conversions(first, 0);
  if (first->kind == ok_error) return fail();
  bool generic_form = number >= bn_atomic_load && number <= bn_atomic_compare_exchange;
  if (!is_pointer_type(first->type)) {
    operand_error(generic_form ? 854 : 1744, first);
    return fail();
  }
  il_type* pointee = pointed_to_type(first->type);
  if (generic_form) {
    if (!is_complete_object_type(pointee)) {
      operand_error(854, first);
      return fail();
    }
    subsystem_not_available("the generic __atomic_load/store/exchange built-ins");
    return;
  }
  if (!is_integer_type(pointee) && !is_pointer_type(pointee)) {
    operand_error(1744, first);
    return fail();
  }
  // The size must be computed before it is read. Only objects of 1, 2, 4 or 8 bytes go further.
  set_type_size_and_alignment(pointee);
  uint64_t size = skip_typerefs(pointee)->size;
  if (size != 1 && size != 2 && size != 4 && size != 8) {
    expr_error_at(1745, pos);
    return fail();
  }
  if (size < 4 && number == bn_sync_lock_release) {
    expr_error_at(1800, pos);
    return fail();
  }
  char name[96];
  const char* generic_name = generic->header.name ? generic->header.name : "";
  size_t length = std::strlen(generic_name);
  // The "_n" ending is dropped before the size is added: __atomic_load_n on a 4-byte object
  // becomes __atomic_load_4. The __sync names have no such ending, so __sync_fetch_and_add simply
  // becomes __sync_fetch_and_add_4.
  if (number >= bn_atomic_load_n && number <= bn_atomic_compare_exchange_n && length > 2)
    length -= 2;
  std::snprintf(name, sizeof name, "%.*s_%u", static_cast<int>(length), generic_name,
                static_cast<unsigned>(size));
  il_routine* resolved = lookup_builtin_routine_by_name(name);
  if (!resolved) {
    expr_error_at(1800, pos);
    return fail();
  }
  // The arguments against the resolved routine's parameters.
  il_type* routine_type = skip_typerefs(resolved->type);
  // Without a routine supplement there is no parameter list, and the arguments then get just the
  // standard conversions.
  il_param_type* param = routine_type->routine.routine_supplement
                             ? routine_type->routine.routine_supplement->first_param
                             : nullptr;
  il_expr_node* first_node = nullptr;
  // Tail points at the link to fill next, so nodes are appended in argument order without treating
  // the first one specially.
  il_expr_node** tail = &first_node;
  for (expr_list_element* e = arguments->first; e; e = e->next) {
    operand* o = element_operand(e);
    apply_operand_conversions(o, 0);
    if (param) {
      // The sized routines take integers, but the object may be a pointer. Pointers do not convert
      // to integers implicitly, so a pointer argument of the same size as the integer parameter is
      // cast explicitly.
      if (is_pointer_type(o->type) && is_integer_type(param->type) &&
          same_size(o->type, param->type))
        cast_operand_to_type(param->type, o, &o->position, false, false, true, false, 0);
      else
        implicit_convert_operand(o, param->type, 168, 0);
      param = param->next;
    }
    if (o->kind == ok_error) return fail();
    *tail = operand_to_expr_node(o);
    tail = &(*tail)->next;
  }
  operand resolved_callee;
  make_expression_operand(&resolved_callee, make_routine_address_node(resolved));
  make_call_operand(&resolved_callee, nullptr, first_node, 0, pos, result, nullptr);
  // The list elements can go now, because the call holds the expression nodes made from them.
  free_expr_list(arguments->first);
  // Without a fixed result the value has the object's type, as a cast
  // gives it (the sized routine returns the signed integer of that size).
  if (result->kind != ok_error) convert_operand_to_type_implicit(fixed ? fixed : skip_typerefs(pointee), result, !fixed);
}

// --- __va_funcx and folding -------------------------------------------------------------

void check_va_funcx_call(il_routine* routine, expr_list_element* first_argument,
                         const source_position* pos) {
  // Warns when __va_funcx, called with the constant 2 as first argument, is given the address of a
  // parameter other than the last named one. The shape sought in the second argument is a cast
  // around a call of the bn_addrof built-in on a variable; any mismatch ends the check silently.
  if (!routine->header.name || std::strcmp(routine->header.name, "__va_funcx") != 0) return;
  if (!first_argument || !first_argument->next) return;
  operand* kind = element_operand(first_argument);
  if (kind->kind != ok_constant || kind->constant.kind != ck_integer ||
      compare_constant_with_signed(&kind->constant, 2) != 0)
    return;
  operand* second = element_operand(first_argument->next);
  if (second->kind != ok_expression || !is_cast_node(second->node)) return;
  il_expr_node* call = second->node->operation.operands;
  if (!call || call->kind != enk_operation || call->operation.op != eok_call) return;
  il_expr_node* callee = call->operation.operands;
  il_routine* called = nullptr;
  // The callee node may be the routine itself or an address-of operation around it, so both are
  // unwrapped. If neither matches, called stays null and the number test below rejects it.
  if (callee && callee->kind == enk_routine) called = callee->routine;
  if (callee && callee->kind == enk_operation && callee->operation.op == eok_address_of &&
      callee->operation.operands && callee->operation.operands->kind == enk_routine)
    called = callee->operation.operands->routine;
  if (builtin_number_of(called) != bn_addrof) return;
  // A call node's operand chain starts with the callee, so the node after it is the first
  // argument.
  il_expr_node* arg = callee->next;
  if (!arg || arg->kind != enk_variable) return;
  il_variable* last = last_parameter_of_ellipsis_function();
  if (!last || arg->variable == last) return;
  if (last->header.symbol && expr_diag_permitted(ds_warning, 2678))
    warning_at_entity(last->header.symbol, 2678, pos);
}

// Returns true when result has been settled, either replaced by a constant or reported as an
// error. False means the call stays as it is.
bool fold_gnu_builtin_call(operand* result) {
  if (!ex_gnu_mode() || result->kind != ok_expression || !result->node) return false;
  il_expr_node* call = result->node;
  if (call->kind != enk_operation || call->operation.op != eok_call) return false;
  il_expr_node* callee = call->operation.operands;
  il_routine* routine = nullptr;
  if (callee && callee->kind == enk_routine) routine = callee->routine;
  if (callee && callee->kind == enk_operation && callee->operation.op == eok_address_of &&
      callee->operation.operands && callee->operation.operands->kind == enk_routine)
    routine = callee->operation.operands->routine;
  if (!builtin_number_of(routine)) return false;
  bool special = false;
  if (!builtin_is_foldable(routine, &special)) return false;
  il_constant value;
  init_constant(&value, ck_error);
  int message = 0;
  if (!fold_builtin_call(call, routine, &value, &message)) {
    // A failed fold with a message number is a real error and counts as handled; a failure without
    // one just leaves the call to run.
    if (message) operand_error(message, result);
    return message != 0;
  }
  // The position is saved because the operand is rebuilt as a constant, and later diagnostics
  // should still point at the call.
  source_position pos = result->position;
  make_constant_operand(result, &value);
  expr_context* ctx = curr_expr_context;
  // In contexts up to eck_constant_expression the constant remembers the call it came from.
  // Template arguments outside a template definition are excepted, and so are values that are
  // template-parameter constants.
  if (ctx && ctx->kind <= eck_constant_expression &&
      !(ctx->kind == eck_template_argument && !in_template_definition()) &&
      value.kind != ck_template_param)
    result->constant.origin_expression = call;
  result->position = pos;
  return true;
}
