/*
 * Scans the operands of the real and imaginary part operators and of the address-to-integer
 * built-in, and supplies the integral constant scan that the latter shares with case labels. Each
 * operator scanner starts on its keyword token, saves that position before advancing, and gives it
 * to the result on success and error alike.
 */
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/complex_parts.h"

#include "cfe/expr/builtin_operations.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/size_queries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/types.h"

// A template parameter constant has no value yet, so its type decides: integer or itself
// dependent, or, where floats are allowed, anything but the null pointer type. An error constant
// yields false, so callers must test for it separately.
bool is_integral_constant_value(bool floating_allowed, const il_constant* c) {
  if (c->kind == ck_integer) return true;
  if (c->kind == ck_template_param)
    return is_integer_type(c->type) || is_template_param_type(c->type) ||
           (floating_allowed && !is_nullptr_type(c->type));
  if (floating_allowed && c->kind == ck_float) return true;
  return false;
}

void scan_integral_constant_operand(il_constant* out, operand* o, int min_precedence,
                                    unsigned scan_flags, bool detach, bool floating_allowed) {
  // Detaching comes before the push and reattaching after the pop, so the new constant context
  // nests inside the detached state and both unwind in reverse order.
  detached_context saved{};
  if (detach) detach_expr_context(&saved);
  expr_context ctx;
  push_expr_context(&ctx, eck_constant_expression);
  scan_expression_token(o, nullptr, min_precedence, scan_flags);
  apply_operand_conversions(o, 0);
  get_operand_constant(o, out);
  // An operand that already became an error constant gets no further message here.
  if (!is_integral_constant_value(floating_allowed, out) && out->kind != ck_error) {
    expr_error_at(158, &o->position);
    set_error_constant(out);
  }
  if (detach) record_constant_positions(&o->position, out);
  pop_expr_context();
  if (detach) reattach_expr_context(&saved);
}

void scan_complex_part(operand* result) {
  bool imaginary = current_token.kind == tok_imag;
  source_position pos = current_token.position;
  next_token();
  operand o;
  scan_expression_token(&o, nullptr, prec_cast, 0);
  if (o.kind == ok_error || is_error_type(o.type)) {
    *result = o;
    set_error_operand(result);
    result->position = pos;
    return;
  }
  if (is_template_param_type(o.type)) {
    *result = o;
    operand_error(1457, result);
    return;
  }
  // A real scalar counts as a complex number with no imaginary part: with a warning, the real part
  // of 5 is 5 itself and the imaginary part is 0.
  if (is_integer_type(o.type) || is_float_type(o.type) || is_enum_type(o.type)) {
    expr_warning_at(1458, &pos);
    if (!imaginary) {
      *result = o;
      result->position = pos;
      return;
    }
    // Conversions run first so that the zero takes the converted operand's type.
    apply_operand_conversions(&o, 0);
    il_constant zero;
    init_constant(&zero, ck_integer);
    set_zero_value_constant(o.type, &zero);
    make_constant_operand(result, &zero);
    result->position = pos;
    return;
  }
  if (!is_complex_type(o.type)) {
    *result = o;
    result->position = pos;
    operand_error(1457, result);
    return;
  }
  il_type* complex = skip_typerefs(o.type);
  // The part has the same floating kind as the complex type, so a float complex yields float.
  il_type* part = get_float_type(complex->floating.fkind);
  expr_operator_kind op = imaginary ? eok_imag : eok_real;
  // An lvalue operand gives an lvalue part, which can still be assigned or have its address taken.
  // The qualifiers move to the part type, so a part of a const double complex is const double.
  if (o.kind == ok_expression && operand_is_lvalue(&o)) {
    uint8_t quals = get_type_qualifiers(o.type, false);
    il_type* part_type = quals ? make_qualified_type(part, quals) : part;
    il_expr_node* node = operand_to_expr_node(&o);
    node->next = nullptr;
    operand keep = o;
    make_lvalue_operand(result, make_lvalue_operation_node(op, part_type, node));
    copy_operand_attributes(result, &keep);
    copy_lookup_record(&keep, result);
    result->position = pos;
    return;
  }
  apply_operand_conversions(&o, 0);
  build_unary_operation(op, &o, part, &pos, result);
  result->position = pos;
}

void scan_intaddr(operand* result) {
  source_position pos = current_token.position;
  next_token();
  // Returning here is balanced, since the parenthesis depth has not been raised yet; later errors
  // fall through to the common exit, which lowers it and requires the closing parenthesis.
  if (!require_token(tok_lparen, 126)) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  raise_context_paren_depth();
  il_constant value;
  operand o;
  scan_integral_constant_operand(&value, &o, prec_whole, 0, false, false);
  il_type* size_t_type = get_integer_type(TARG_SIZE_T_INT_KIND);
  if (value.kind == ck_error) {
    make_error_operand(result);
  } else {
    il_expr_node* node = nullptr;
    expr_context* ctx = curr_expr_context;
    // The constant scan has popped its own context, so this tests the enclosing one. The
    // expression form is dropped in preprocessor expressions and in template arguments outside a
    // template definition, where only the value remains.
    bool keep_node = !ctx || (ctx->kind != eck_pp_expression &&
                              !(ctx->kind == eck_template_argument && !in_template_definition()));
    if (keep_node) {
      node = make_expr_node(enk_builtin_operation);
      node->type = size_t_type;
      node->builtin.code = bok_intaddr;
      node->builtin.operands = make_constant_node(&value);
      note_type_operand(node, &pos);
    }
    il_constant converted;
    if (!convert_constant_in_context(&value, size_t_type, false, &pos, &converted)) {
      make_error_operand(result);
    } else {
      // The node is attached after the conversion because it must sit on the converted constant,
      // the one that becomes the result.
      if (node) converted.origin_expression = node;
      make_constant_operand(result, &converted);
    }
  }
  result->position = pos;
  lower_context_paren_depth();
  require_token(tok_rparen, 18);
}
