// T(x) is the C-style cast (T)x; T() and T{} are the zero of T; T{x} is a
// direct-list-initialization, which refuses narrowing conversions.
#include "cfe/expr/functional_casts.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/parenthesized.h"
#include "cfe/expr/statement_expressions.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/expr/braced_init.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/reference_binding.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// T() and T{}: the constant 0 converted to T.
void value_initialize_scalar(il_type* type, const source_position* type_pos, operand* result) {
  if (is_error_type(type)) {
    make_error_operand(result);
    return;
  }
  if (is_reference_type(type)) {
    expr_error_at(172, type_pos);
    make_error_operand(result);
    return;
  }
  if (is_template_param_type(type)) {
    // A template's own declaration: the value the instance makes.
    il_constant* c = nullptr;
    il_dynamic_init* d = nullptr;
    bool is_constant = false;
    value_initialize(&c, &d, type, type_pos, nullptr, &is_constant, nullptr, nullptr);
    make_constant_operand(result, c);
    result->position = *type_pos;
    return;
  }
  if (is_complex_or_imaginary_type(type)) {
    // The zero of the type itself: an integer is not converted to a
    // complex type in every mode.
    il_constant zero;
    init_constant(&zero, ck_error);
    set_zero_value_constant(type, &zero);
    make_constant_operand(result, &zero);
    result->position = *type_pos;
    return;
  }
  make_int_constant_operand(result, 0);
  result->position = *type_pos;
  if (is_void_type(type)) {
    make_void_cast(result);
    return;
  }
  convert_for_c_style_cast(type, result, type_pos, type_pos);
}

// The rest of a list after its first element, reported once as 'message'
// at the second element and discarded.
void discard_extra_operands(token_kind close, int message) {
  bool reported = false;
  while (current_token.kind == tok_comma) {
    next_token();
    if (current_token.kind == close) break;
    if (!reported) expr_error_at(message, &current_token.position);
    reported = true;
    operand ignored;
    scan_expression_token(&ignored, nullptr, prec_assignment, 0);
  }
}

void scan_parenthesized_list(il_type* type, const source_position* type_pos, operand* result) {
  next_token();
  if (current_token.kind == tok_rparen) {
    value_initialize_scalar(type, type_pos, result);
  } else if (current_token.kind == tok_lbrace && ex_cxx_generalized_initializers()) {
    // "int({4})": a scalar's value is one expression, as in "new int({4})".
    expr_error_at(2524, &current_token.position);
    free_expr_list(scan_braced_init_list_plain(false));
    discard_extra_operands(tok_rparen, 2377);
    make_error_operand(result);
    result->position = *type_pos;
  } else {
    scan_cast_operand_at(sef_bound_member_ok, result, type, prec_assignment);
    discard_extra_operands(tok_rparen, 2377);
    if (is_error_type(type))
      set_error_operand_if_not_error(result);
    else
      convert_for_c_style_cast(type, result, type_pos, type_pos);
  }
  require_token(tok_rparen, 18);
}

void scan_braced_list(il_type* type, const source_position* type_pos, operand* result) {
  std::uint32_t serial = 0;
  const token_kind first = is_reference_type(type) ? peek_token_kind(&serial, nullptr) : tok_lbrace;
  if (is_reference_type(type) &&
      (is_class_type(pointed_to_type(skip_typerefs(type))) || first == tok_lbrace || first == tok_rbrace)) {
    // "T&{...}" of a class, with nested or empty braces: a temporary of
    // the referenced type copy-list-initialized from the list, bound to
    // the reference; the cast's value is the bound temporary.
    expr_list_element* list = scan_braced_init_list_plain(false);
    il_type* referent = pointed_to_type(skip_typerefs(type));
    expr_list_element* only = list->nested;
    if (only && !only->next && only->kind == elk_operand && is_class_type(element_operand(only)->type)) {
      // One object of a class: it initializes the referenced object, as
      // in "T&{e}" of a scalar.
      take_element_operand(only, result, false);
      convert_initializing_operand(result, referent, true, true, false, 0);
    } else {
      convert_initializer(list, referent, false, true, false, 0, true, false, false, result, nullptr, nullptr);
    }
    free_expr_list(list);
    if (!operand_is_error(result)) bind_reference(result, type, true, 0, 145);
    if (!operand_is_error(result) && is_rvalue_reference_type(type)) make_operand_xvalue(result);
    result->position = *type_pos;
    return;
  }
  next_token();
  if (current_token.kind == tok_rbrace) {
    value_initialize_scalar(type, type_pos, result);
  } else if (current_token.kind == tok_lbrace) {
    // "int{{1}}": one level of braces only for a scalar.
    source_position at = current_token.position;
    expr_list_element* skipped = scan_braced_init_list_plain(false);
    free_expr_list(skipped);
    if (!is_error_type(type)) expr_diag_at_type(2503, ds_error, &at, type);
    make_error_operand(result);
    result->position = *type_pos;
    discard_extra_operands(tok_rbrace, 147);
  } else {
    scan_expression_token(result, nullptr, prec_assignment, 0);
    discard_extra_operands(tok_rbrace, 147);
    if (is_error_type(type)) {
      set_error_operand_if_not_error(result);
    } else if (is_reference_type(type) && !operand_is_error(result)) {
      // "T&{e}": a temporary of the referenced type list-initialized from
      // e (narrowing refused), bound to the reference (so a reference to
      // non-const cannot be made this way); the cast's value is the bound
      // temporary.
      il_type* referent = pointed_to_type(skip_typerefs(type));
      convert_initializing_operand(result, referent, true, true, false, 0);
      if (!operand_is_error(result)) {
        bind_reference(result, type, true, 0, 145);
        if (!operand_is_error(result) && is_rvalue_reference_type(type)) make_operand_xvalue(result);
      }
    } else if (!operand_is_error(result)) {
      // Direct-list-initialization: narrowing is refused.
      convert_initializing_operand(result, type, true, true, false, 0);
    }
  }
  require_token(tok_rbrace, 67);
}

}  // namespace

void scan_functional_cast(il_type* type, const source_position* type_pos, operand* result) {
  bool list_init = ex_cxx_generalized_initializers();
  // T(a, b) of a class: a constructor call (or a copy) into a temporary.
  bool class_target = ex_cplusplus() && !is_error_type(type) && is_class_type(type);
  bool unusable = !class_target && check_cast_type(type_pos, &type, false, list_init, list_init);
  if (!unusable && is_array_type(type)) {
    // "expand{0, (f(xs), 0)...}" with "using expand = int[]": an array
    // made from the list, as a compound literal is; with parentheses it is
    // no cast.
    if (current_token.kind == tok_lbrace && list_init) {
      source_position at = *type_pos;
      scan_compound_literal(type, &at, type_pos, result);
      result->flags &= static_cast<uint8_t>(~of_identifier);
      return;
    }
    bool unknown_bound = is_incomplete_type(type);
    if (expr_errors_permitted()) error_at_type(unknown_bound ? 2522 : 120, type_pos, type);
    if (current_token.kind == tok_lparen) {
      skip_balanced_tokens_ext(false);
      if (current_token.kind == tok_rparen) next_token();
    }
    make_error_operand(result);
    result->position = *type_pos;
    return;
  }
  raise_context_paren_depth();
  if (class_target) {
    bool braced = current_token.kind == tok_lbrace && list_init;
    token_kind close = braced ? tok_rbrace : tok_rparen;
    expr_list list{};
    if (braced) {
      expr_list_element* e = scan_braced_init_list_plain(false);
      take_braced_elements(e, &list);
      free_expr_list(e);
    } else {
      next_token();
      raise_stop_token(tok_comma);
      while (current_token.kind != close) {
        expr_list_element* e = scan_initializer_clause(false, list_init);
        if (!e) break;
        list_add(&list, e, false);
        if (!accept_token(tok_comma)) break;
      }
      lower_stop_token(tok_comma);
      require_token(close, 18);
    }
    build_class_functional_cast(type, &list, braced, type_pos, result);
    lower_context_paren_depth();
    result->position = *type_pos;
    result->flags &= static_cast<uint8_t>(~of_identifier);
    return;
  }
  if (current_token.kind == tok_lbrace && list_init)
    scan_braced_list(type, type_pos, result);
  else
    scan_parenthesized_list(type, type_pos, result);
  lower_context_paren_depth();
  result->position = *type_pos;
  result->flags &= static_cast<uint8_t>(~of_identifier);
}
