/*
 * Scans sizeof, alignof and __builtin_offsetof and turns each into a constant, or into an
 * expression node when the value cannot be settled yet. sizeof and alignof share one operand
 * scanner, run inside a pushed unevaluated context that is popped before the type is judged. Both
 * then look through a reference, turn away unusable types, have the type laid out and hand the
 * number to a common constant builder, which may attach a node recording the original query.
 * offsetof instead reads its designator as accesses to a dummy object and leaves the arithmetic to
 * the evaluator of builtin operations.
 */
#include "cfe/expr/size_queries.h"

#include "cfe/il/operand_alignment.h"

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/builtin_operations.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/statement_expressions.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"
#include "cfe/template/function_templates.h"
#include "com/driver/not_built.h"

namespace {

// The operand of sizeof or alignof: a parenthesized type or a unary
// expression (not evaluated, not decayed).
struct size_operand {
  // Selects which form was read. The type is filled in for both forms, but the expression has
  // meaning only when this is false.
  bool is_type = false;
  il_type* type = nullptr;
  operand expression;
  source_position position{};
};

// A "(" may open a type name or an ordinary parenthesized expression, so the parenthesis is
// consumed first and the tokens behind it decide.
void scan_size_operand(size_operand* out) {
  out->position = current_token.position;
  if (current_token.kind == tok_lparen) {
    source_position paren = current_token.position;
    next_token();
    if (is_declaration_ahead(dac_type_id)) {
      bool defined = false, qualified = false;
      il_type* type = scan_parenthesized_type_name(true, &defined, &qualified);
      // A brace after "(T)" makes it a compound literal, as in "sizeof (int[]){1, 2}". The type is
      // taken from the literal because its initializer can complete an array of unknown bound. The
      // operand is still treated as a type afterwards.
      if (ex_option(opt_compound_literals) && current_token.kind == tok_lbrace) {
        operand literal;
        scan_compound_literal(type, &paren, &paren, &literal);
        type = literal.type;
      }
      out->is_type = true;
      out->type = type;
      return;
    }
    // The "(" is already gone, and the flag tells the scanner so; it then handles the matching ")"
    // and whatever follows it.
    scan_expression_token(&out->expression, nullptr, prec_unary, sef_paren_consumed);
  } else {
    scan_expression_token(&out->expression, nullptr, prec_unary, 0);
  }
  out->expression.position = out->position;
  // Arrays and functions must not decay here: for "char a[10]", sizeof has to see ten chars and
  // not a pointer. Keeping the lvalue also lets the bit-field check in scan_sizeof work.
  apply_operand_conversions(&out->expression,
                            aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
  out->type = out->expression.type;
}

// Decides whether a constant keeps the expression it came from. Preprocessor expressions do not,
// nor do template arguments outside a template definition; with no context at all the expression
// is kept.
bool remembers_expressions() {
  expr_context* ctx = curr_expr_context;
  if (!ctx) return true;
  if (ctx->kind == eck_pp_expression) return false;
  if (ctx->kind == eck_template_argument && !in_template_definition()) return false;
  return true;
}

il_type* size_t_type() {
  return ex_old_c() ? get_integer_type(ik_int) : get_integer_type(TARG_SIZE_T_INT_KIND);
}

// The 64-bit value is passed as a low and a high half: 0x100000002 becomes 2 and 1. The integer
// kind is read from the type chosen by size_t_type, so in old C mode the constant is an int. A
// null origin is allowed and leaves nothing attached.
void size_constant(uint64_t value, operand* result, il_expr_node* origin) {
  il_constant c;
  init_constant(&c, ck_integer);
  il_type* t = size_t_type();
  set_integer_constant(&c, static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32),
                       skip_typerefs(t)->integer.int_kind);
  c.type = t;
  if (origin && remembers_expressions()) c.origin_expression = origin;
  make_constant_operand(result, &c);
}

}  // namespace

// The operand field holds either a type or an expression node, and operand_kind (1 or 0) says
// which, so the two must be set together. For a type operand, o is not touched and may be null.
// With a null result the node is only returned, which is how the origin of a constant is made.
il_expr_node* make_size_query_node(bool type_operand, operand* o, bool alignof_query,
                                   il_type* type, operand* result) {
  il_expr_node* node = make_expr_node(alignof_query ? enk_alignof : enk_runtime_sizeof);
  node->type = get_integer_type(TARG_SIZE_T_INT_KIND);
  node->size_query.operand_kind = type_operand ? 1 : 0;
  node->size_query.operand = type_operand ? static_cast<void*>(type)
                                          : static_cast<void*>(operand_to_expr_node(o));
  if (result) {
    make_expression_operand(result, node);
  }
  return node;
}

void note_type_operand(il_expr_node* node, const source_position* pos) {
  (void)node;
  (void)pos;
}

// The checks run in a fixed order, and each failure replaces the type by the error type. Later
// checks skip that type, so one operand gives one message and ends at the common error exit.
void scan_sizeof(operand* result) {
  source_position pos = current_token.position;
  next_token();
  if (current_token.kind == tok_ellipsis && ex_option(opt_variadic_templates)) {
    // An instance reads its packs' counts in place of "sizeof...": one met
    // here is outside any variadic template.
    if (template_header_pending()) subsystem_not_available("sizeof... in the declaration of a template");
    // After the error the parenthesized pack is skipped and the answer is the constant 0, so the
    // surrounding expression goes on with an ordinary operand.
    error_at(2169, &pos);
    next_token();
    if (current_token.kind == tok_lparen) skip_balanced_tokens_ext(false);
    if (current_token.kind == tok_rparen) next_token();
    size_constant(0, result, nullptr);
    return;
  }
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  size_operand operand_info;
  scan_size_operand(&operand_info);
  // Popped before any result is made, because remembers_expressions looks at the current context
  // and must see the one around the sizeof.
  pop_expr_context();
  il_type* type = operand_info.type;
  operand* expr = operand_info.is_type ? nullptr : &operand_info.expression;
  if (expr && expr->kind == ok_error) type = get_error_type();
  // The size of a reference is that of the type it refers to: an "int&" operand is measured as
  // int.
  if (type && is_reference_type(type)) type = pointed_to_type(type);
  if (expr && expr->kind != ok_error && !ex_old_c() && operand_is_bit_field(expr)) {
    expr_error_at(72, &operand_info.position);
    type = get_error_type();
  }
  if (!is_error_type(type) && is_routine_type(type)) {
    // GNU mode counts a function as one byte, as it does void below; the warning is given only in
    // GNU C++.
    if (ex_gnu_mode()) {
      if (ex_gnu_cpp()) expr_warning_at(56, &pos);
      size_constant(1, result, nullptr);
      result->position = pos;
      return;
    }
    expr_error_at(56, &pos);
    type = get_error_type();
  }
  // Arrays are left to the next check, so neither the GNU void rule nor the nullptr_t message
  // applies to them.
  if (!is_error_type(type) && is_incomplete_type_for_use(type) && !is_array_type(type)) {
    if (ex_gnu_mode() && is_void_type(type)) {
      if (ex_gnu_cpp()) expr_warning_at(70, &pos);
      size_constant(1, result, nullptr);
      result->position = pos;
      return;
    }
    expr_error_at(is_incomplete_nullptr_type(type) ? 2175 : 70, &pos);
    type = get_error_type();
  }
  if (!is_error_type(type) && is_incomplete_type_for_use(type)) {
    expr_error_at(70, &pos);
    type = get_error_type();
  }
  if (is_error_type(type)) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  // The size of a variable-length array is known only at run time, so the query node itself
  // becomes the result and no layout is asked for. Where a constant is required this is error 28.
  if (ex_option(opt_vla) && type_involves_vla(type)) {
    if (must_be_constant()) {
      expr_error_at(28, &pos);
      make_error_operand(result);
    } else {
      make_size_query_node(operand_info.is_type, expr, false, type, result);
      add_operand_flags(0x01, result);
    }
    result->position = pos;
    return;
  }
  // The layout must be computed before the size field is read below.
  set_type_size_and_alignment(type);
  il_expr_node* origin = nullptr;
  if (remembers_expressions())
    origin = make_size_query_node(operand_info.is_type, expr, false, type, nullptr);
  size_constant(skip_typerefs(type)->size, result, origin);
  result->position = pos;
}

// Follows the same steps as scan_sizeof, but its answer is a constant whenever there is no error.
void scan_alignof(operand* result) {
  source_position pos = current_token.position;
  bool standard = current_token.kind == tok_alignof;
  next_token();
  if (current_token.kind != tok_lparen && ex_microsoft())
    expr_diag_at(126, ds_discretionary, &current_token.position);
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  size_operand operand_info;
  scan_size_operand(&operand_info);
  pop_expr_context();
  il_type* type = operand_info.type;
  operand* expr = operand_info.is_type ? nullptr : &operand_info.expression;
  // The spelling with its own token is meant for types, so an expression operand draws 2630, an
  // error or a warning depending on strict mode. Other spellings take an expression without
  // comment.
  if (expr && standard)
    expr_diag_at(2630, ex_strict() ? strict_error_severity : ds_warning, &operand_info.position);
  if (expr && expr->kind == ok_error) type = get_error_type();
  if (type && is_reference_type(type)) type = pointed_to_type(type);
  if (is_error_type(type)) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  // An array of unknown bound is let through because its alignment is that of its element and
  // needs no bound. Void passes in GNU mode only.
  if (is_incomplete_type_for_use(type) && !is_array_type(type) &&
      !(ex_gnu_mode() && is_void_type(type))) {
    expr_error_at(70, &pos);
    make_error_operand(result);
    result->position = pos;
    return;
  }
  set_type_size_and_alignment(type);
  uint32_t alignment = expr ? alignment_of_operand(type, false, operand_to_expr_node(expr))
                            : type_alignment(type);
  il_expr_node* origin = nullptr;
  // Only a type operand is recorded as the origin; for an expression the constant stands alone.
  if (remembers_expressions() && !expr)
    origin = make_size_query_node(true, nullptr, true, type, nullptr);
  size_constant(alignment, result, origin);
  result->position = pos;
}

// For "__builtin_offsetof(S, a.b[2])" the type is read first, and the rest is then scanned as if
// it were "object.a.b[2]" on a dummy S. The resulting expression and the type become the operands
// of a bok_offsetof node.
void scan_offsetof(operand* result) {
  source_position pos = current_token.position;
  next_token();
  auto fail = [&]() {
    make_error_operand(result);
    result->position = pos;
  };
  if (!require_token(tok_lparen, 126)) return fail();
  raise_context_paren_depth();
  // Makes error recovery halt at the closing parenthesis. This and the raised depth are lowered
  // again below on both paths, with no return in between.
  raise_stop_token(tok_rparen);
  il_type* type = scan_type_name(nullptr);
  bool failed = is_error_type(type);
  if (!failed && !is_class_type(type) && !is_template_param_type(type)) {
    expr_error_at(1438, &pos);
    failed = true;
  }
  operand designator;
  // Stays an error operand if the comma is missing, so that path ends in the failure exit.
  make_error_operand(&designator);
  if (current_token.kind != tok_comma) {
    expr_error_at(254, &current_token.position);
    skip_to_stop_token();
    failed = true;
  } else {
    expr_context ctx;
    push_expr_context(&ctx, eck_unevaluated);
    operand object;
    // After a bad type the dummy object has the error type, which lets the designator still be
    // scanned and its tokens consumed.
    make_lvalue_operand(&object, make_null_object_lvalue(failed ? get_error_type() : type));
    object.position = current_token.position;
    // The "," becomes a "." so that the designator reads as member
    // selections and subscripts of a dummy object.
    set_current_token_kind(tok_dot);
    operand operand_so_far = object;
    while (current_token.kind == tok_dot || current_token.kind == tok_lbracket) {
      // Each step reads the previous operand while writing the new one, so it works from a copy.
      operand left = operand_so_far;
      if (current_token.kind == tok_dot) {
        scan_member_selection(nullptr, &left, true, &operand_so_far);
      } else {
        scan_subscript(&left, &operand_so_far, true);
      }
      // A failure is remembered without leaving the loop, so the remaining selections are still
      // read up to the ")".
      if (operand_so_far.kind == ok_error) failed = true;
    }
    designator = operand_so_far;
    pop_expr_context();
  }
  lower_stop_token(tok_rparen);
  lower_context_paren_depth();
  require_token(tok_rparen, 18);
  if (failed || designator.kind == ok_error) return fail();
  il_expr_node* type_node = make_expr_node(enk_type_operand);
  type_node->type = get_void_type();
  type_node->type_operand.type = type;
  // The evaluator receives a two-element list: the type first, then the designator.
  type_node->next = operand_to_expr_node(&designator);
  il_expr_node* node = make_expr_node(enk_builtin_operation);
  node->type = get_integer_type(TARG_SIZE_T_INT_KIND);
  node->builtin.code = bok_offsetof;
  node->builtin.operands = type_node;
  il_constant value;
  init_constant(&value, ck_error);
  // A successful evaluation gives a constant; otherwise the node is kept as the result.
  if (evaluate_builtin_operation(&value, remembers_expressions(), node, &pos)) {
    make_constant_operand(result, &value);
  } else {
    make_expression_operand(result, node);
  }
  result->position = pos;
}

// The raised stop token covers the scan of the type name alone and is lowered before the error
// check, so both returns leave the count balanced. The comma itself is left to the caller.
il_expr_node* scan_trait_type_operand() {
  raise_stop_token(tok_comma);
  il_type* type = scan_type_name(nullptr);
  lower_stop_token(tok_comma);
  if (is_error_type(type)) return make_error_node();
  il_expr_node* node = make_expr_node(enk_type_operand);
  node->type = get_void_type();
  node->type_operand.type = type;
  return node;
}
