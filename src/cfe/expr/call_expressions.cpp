#include "cfe/expr/call_expressions.h"
#include "cfe/operand/class_conversions.h"
#include <cstring>
#include "cfe/lex/keywords.h"
#include "cfe/expr/pm_selection.h"
#include "cfe/types/const_eval.h"

#include "cfe/decl/decl_modes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/builtin_calls.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/identifier_operands.h"
#include "cfe/expr/member_access.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/pack_expansion.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/call_arguments.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/expr/braced_init.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/expr/braced_init.h"
#include "pwr/cfe/intrinsic_decls.h"

void scan_expression_list(token_kind closing, unsigned options, expr_list* list) {
  expr_context* ctx = curr_expr_context;
  bool took_prescanned = false;
  operand o;
  while (prescanned_operands_pending()) {
    take_prescanned_operand(&o);
    list_add(list, make_operand_element(&o), false);
    took_prescanned = true;
  }
  if ((options & elo_empty_allowed) && (took_prescanned || current_token.kind == closing))
    return;
  raise_stop_token(closing);
  raise_stop_token(tok_comma);
  if (ctx) ++ctx->parser.paren_depth;
  for (;;) {
    if ((options & elo_stop_at_closing) && current_token.kind == closing) break;
    if ((options & elo_named_arguments) && current_token.kind == tok_identifier) {
      std::uint32_t serial;
      if (peek_token_kind(&serial, nullptr) == tok_equal) break;
    }
    if (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers()) {
      // A braced list initializes its parameter (chosen with the list's
      // conversions).
      list_add(list, scan_braced_init_list_plain(false), false);
    } else {
      scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
      list_add(list, make_operand_element(&o), false);
    }
    // "arg..." expands nothing until the argument names a pack: 2075 at
    // the ellipsis, not a missing ")".
    if (cpp_mode() && current_token.kind == tok_ellipsis) consume_pack_ellipsis();
    if (current_token.kind != tok_comma) break;
    next_token();
  }
  if (ctx && ctx->parser.paren_depth) --ctx->parser.paren_depth;
  lower_stop_token(tok_comma);
  lower_stop_token(closing);
}

bool require_closing_paren() {
  lower_stop_token(tok_comma);
  bool ok = require_token(tok_rparen, 18);
  raise_stop_token(tok_comma);
  return ok;
}

void scan_call_argument_list(expr_list* list) {
  expr_context* ctx = curr_expr_context;
  uint8_t decltype_call = ctx ? ctx->parser.decltype_call : 0;
  uint8_t scanning = ctx ? ctx->parser.scanning_call_arguments : 0;
  if (ctx) {
    ctx->parser.decltype_call = 0;
    ctx->parser.scanning_call_arguments = 1;
  }
  scan_expression_list(tok_rparen, elo_empty_allowed | (ex_cfront() ? elo_stop_at_closing : 0u),
                       list);
  if (ctx) {
    ctx->parser.decltype_call = decltype_call;
    ctx->parser.scanning_call_arguments = scanning;
  }
  raise_stop_token(tok_rparen);
  require_token(tok_rparen, 18);
  lower_stop_token(tok_rparen);
}

void scan_argument_list_as_operand(operand* result) {
  expr_list list{};
  scan_expression_list(tok_rparen, elo_empty_allowed, &list);
  reduce_expr_list_by_comma(list.first, result);
}

namespace {

// The GNU complex builtins (creal, cimag, conj, cabs and their f/l
// forms) have no builtin declaration: an implicit int function in their
// place would be a wrong call, so they are undefined names.
bool is_undeclared_complex_builtin(const char* name) {
  static const char* const stems[] = {"__builtin_creal", "__builtin_cimag", "__builtin_conj", "__builtin_cabs"};
  for (const char* stem : stems) {
    const std::size_t n = std::strlen(stem);
    if (std::strncmp(name, stem, n) == 0 &&
        (name[n] == '\0' || ((name[n] == 'f' || name[n] == 'l') && name[n + 1] == '\0')))
      return true;
  }
  return false;
}

// An undeclared name called as a function is declared implicitly as a
// function returning int (C), with the message of the language level.
bool declare_called_undeclared_name(operand* callee) {
  fe_symbol* s = callee->symbol;
  source_position pos = callee->name_position;
  const char* name = s->identifier->name;
  enter_symbol_in_decl_scope(s);
  if (ex_cplusplus() || is_gnu_keyword_spelling(name) || is_undeclared_complex_builtin(name)) {
    expr_error_str_at(20, &pos, name);
    set_error_operand(callee);
    return false;
  }
  if (!ex_c99()) {
    if (expr_diag_permitted(ds_remark, 224)) remark_at_str(224, &pos, name);
  } else if (ex_strict()) {
    expr_error_str_at(20, &pos, name);
  } else if (expr_diag_permitted(ds_warning, 224)) {
    warning_at_str(224, &pos, name);
  }
  fe_symbol* declared = declare_implicit_function(s);
  if (declared) s = declared;
  pending_use* uses = note_symbol_use(s, &pos);
  source_position start = callee->position;
  make_routine_operand(false, s, &pos, uses, callee);
  callee->position = start;
  return true;
}

}  // namespace

// A call of a constexpr function where a constant is wanted: folded to
// its value when the evaluator can run it.
namespace {

// The call node of a call operand (below the indirection of a reference
// result) and the routine it calls directly; null when it is no call.
il_expr_node* call_node_of(operand* result, bool* reference, il_routine** routine) {
  *reference = false;
  *routine = nullptr;
  if (result->kind != ok_expression || !result->node) return nullptr;
  il_expr_node* call = result->node;
  *reference = call->kind == enk_operation && call->operation.op == eok_ref_indirect;
  if (*reference) call = call->operation.operands;
  if (call->kind != enk_operation ||
      (call->operation.op != eok_call && call->operation.op != eok_dot_member_call &&
       call->operation.op != eok_points_to_member_call))
    return nullptr;
  il_expr_node* callee = call->operation.operands;
  il_routine* r = nullptr;
  if (callee && callee->kind == enk_routine) r = callee->routine;
  else if (callee && callee->kind == enk_operation && callee->operation.op == eok_address_of &&
           callee->operation.operands && callee->operation.operands->kind == enk_routine)
    r = callee->operation.operands->routine;
  else if (callee && callee->kind == enk_constant && callee->constant && callee->constant->kind == ck_address &&
           callee->constant->address.base_kind == abk_routine)
    r = static_cast<il_routine*>(callee->constant->address.base);
  *routine = r;
  return call;
}

}  // namespace

bool constexpr_call_folded(operand* result, const source_position* paren) {
  if (!ex_cplusplus()) return false;
  // A call returning a reference is an lvalue: its use reads the referred
  // object (the evaluator runs the call then), or takes its address.
  bool reference = false;
  il_routine* r = nullptr;
  il_expr_node* call = call_node_of(result, &reference, &r);
  if (!call || !routine_is_constexpr(r)) return false;
  if (reference) return true;
  // In a static initializer a call that does not fold stays a call.
  if (!must_be_constant()) {
    il_constant value;
    init_constant(&value, ck_error);
    int message = 0;
    if (!evaluate_constexpr_call_at(paren, &message, &value, call, expression_form_needed(), false)) return false;
    source_position position = result->position;
    make_constant_operand(result, &value);
    result->position = position;
    return true;
  }
  return try_constexpr_call(paren, call, result);
}

void scan_call_expression(operand* callee, operand* result, operand* bound_object) {
  source_position paren = current_token.position;
  source_position start = callee->position;
  if (ex_cplusplus() && (callee->flags & of_member_through_object) && callee->category == vc_function &&
      callee->kind != ok_error && bound_object) {
    if (is_ptr_to_member_type(callee->type))
      scan_pm_call(callee, bound_object, result);
    else
      scan_member_call(callee, bound_object, result);
    return;
  }
  if (callee->kind == ok_event) {
    subsystem_not_available("C++/CLI events");
    return;
  }
  expr_context* ctx = curr_expr_context;
  // GNU builtins that take their arguments their own way.
  if (ex_gnu_mode() && (!ctx || ctx->kind != eck_pp_expression) && callee->kind != ok_error) {
    bool special = false, foldable = false;
    check_builtin_callee(callee, &special, &foldable);
    if (special) {
      scan_special_builtin_call(result, callee);
      result->position = start;
      return;
    }
  }
  bool refused = false;
  if (ctx && ctx->kind <= eck_constant_expression &&
      (!ex_cpp11() || ctx->kind == eck_pp_expression) && !builtin_callee_is_foldable(callee)) {
    expr_error_at(59, &paren);
    refused = true;
  }
  next_token();
  // C has overload sets too: the target's intrinsics.
  bool overloaded = !refused && (callee->kind == ok_overload_set ||
                                 (ex_cplusplus() && callee->kind == ok_unresolved_name &&
                                  ex_option(opt_arg_dep_lookup)));
  // A class object is called through its operator().
  bool class_object = !refused && callee->kind != ok_error && ex_cplusplus() && is_class_type(callee->type);
  if (!refused && callee->kind != ok_error && !overloaded && !class_object) {
    if (ex_cplusplus() && callee->kind == ok_member_ref) {
      subsystem_not_available("C++ calls");
      return;
    }
    apply_operand_conversions(callee, aoc_keep_lvalue | aoc_keep_overload_set | aoc_callee);
    if (callee->kind == ok_unresolved_name) declare_called_undeclared_name(callee);
  }
  expr_list arguments{};
  const int errors_before_arguments = error_count;
  scan_call_argument_list(&arguments);
  if (refused || callee->kind == ok_error) {
    free_expr_list(arguments.first);
    make_error_operand(result);
    result->position = start;
    return;
  }
  if (class_object && resolve_call_operator(callee, &arguments, &paren, result)) {
    result->position = start;
    if (result->kind != ok_constant) add_operand_flags(0x02, result);
    return;
  }
  if (class_object) {
    // Without an operator() that takes the arguments, the object is called
    // through its conversion function to a pointer to function.
    bool failed = false;
    fe_symbol* conversion = select_surrogate_conversion(callee, arguments.first, &paren, &failed);
    if (failed) {
      free_expr_list(arguments.first);
      make_error_operand(result);
      result->position = start;
      return;
    }
    if (conversion) {
      apply_conversion_function(callee, conversion, &paren);
      apply_operand_conversions(callee, aoc_keep_lvalue | aoc_keep_overload_set | aoc_callee);
      class_object = false;
    }
  }
  il_routine* routine = overloaded || class_object ? nullptr : operand_routine(callee);
  if (routine && !check_intrinsic_literal_arguments(routine, arguments.first, &callee->name_position)) {
    free_expr_list(arguments.first);
    make_error_operand(result);
    result->position = start;
    return;
  }
  if (routine) check_va_funcx_call(routine, arguments.first, &paren);
  if (routine && generic_atomic_builtin_routine(routine)) {
    resolve_generic_atomic_call(callee, &arguments, &paren, result);
    result->position = start;
    add_operand_flags(0x02, result);
    return;
  }
  bool ok;
  if (overloaded) {
    // An unqualified name followed by "(" also searches the namespaces of the argument types.
    bool adl = ex_option(opt_arg_dep_lookup) && (callee->flags & of_identifier) && !(callee->flags & of_qualified);
    ok = check_overloaded_call(callee, adl, &arguments, &paren, result);
  } else {
    ok = check_call(callee, nullptr, &arguments, &paren, result);
  }
  forget_unbuilt_constexpr_construct();
  if (ok && (must_be_constant() || fold_context()) && constexpr_call_folded(result, &paren)) {
    // The value of a constexpr call.
  } else if (ok && must_be_constant()) {
    // An argument that is no constant was reported already: the call is
    // no constant either, with no second message.
    if (error_count != errors_before_arguments)
      set_error_operand(result);
    else if (!fold_gnu_builtin_call(result)) {
      // What the evaluation needed and is not built stops by name.
      if (const char* unbuilt = take_unbuilt_constexpr_construct()) subsystem_not_available(unbuilt);
      check_nonconstant_construct(result, result->type, ex_cpp11() ? 2563 : 59, &paren);
    }
  } else if (ok && fold_context()) {
    // A static object's initializer: a foldable builtin is its value.
    fold_gnu_builtin_call(result);
  }
  result->position = start;
  if (result->kind != ok_constant) add_operand_flags(0x02, result);
}
