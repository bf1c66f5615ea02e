/*
 * Builds operands for two expression forms written with braces: the GNU statement expression "({
 * ... })" and the compound literal "(T){ ... }". For the first, the block is scanned as a
 * statement with the outer expression context detached, and its last expression supplies the type
 * and value. For the second, the braces are scanned as an initializer, and the storage of the
 * literal decides between a static object, a plain constant and a temporary. Both place their
 * result at the opening parenthesis handed in by the caller.
 */
#include "cfe/expr/statement_expressions.h"

#include "cfe/class/implicit_members.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/static_compound_literals.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/types.h"

namespace {

// The expression of the last statement of a block, when that statement is
// an expression statement.
il_expr_node* last_expression_of(il_statement* block) {
  // "({ f(); 3; })" gives the node for 3, while an empty block or one ending in a declaration or
  // loop gives null, which the caller treats as void.
  if (!block || block->kind != stmk_block) return nullptr;
  il_statement* last = block->block_part.first;
  while (last && last->next) last = last->next;
  return last && last->kind == stmk_expr ? last->expression : nullptr;
}

}  // namespace

// Called with the "(" already consumed and the current token at the "{"; the closing ")" is
// consumed here. An error in a constant context does not stop the scan, so the block is still
// parsed before the error operand is made.
void scan_statement_expression(operand* result, const source_position* paren) {
  source_position brace = current_token.position;
  bool failed = false;
  if (must_be_constant()) {
    expr_error_at(28, &brace);
    failed = true;
  } else if (report_nonconstant_operation(&brace, 28)) {
    failed = true;
  }
  il_scope* scope = innermost_function_scope();
  if (!scope || expr_context_in_default_argument()) {
    if (!failed)
      expr_error_at(expr_context_in_default_argument() ? 1248 : 1180, &brace);
    // Without a function scope, or in a default argument, the block is not parsed at all; its
    // tokens are skipped as a balanced group.
    skip_balanced_tokens();
    if (current_token.kind == tok_rbrace) next_token();
    require_token(tok_rparen, 18);
    make_error_operand(result);
    result->position = *paren;
    return;
  }
  detached_context saved;
  // The statements inside are full expressions of their own and must not run under the state of
  // the enclosing expression. That state is put back as soon as the block has been read.
  detach_expr_context(&saved);
  il_statement* block = scan_compound_statement(false, false, false, true);
  reattach_expr_context(&saved);
  il_expr_node* value = last_expression_of(block);
  il_type* type = value ? value->type : get_void_type();
  // An object the block names is copied (by its class's copy or move
  // constructor) into the result while it exists.
  if (value && ex_cplusplus() && !failed && is_class_type(type) && !is_incomplete_type(type) && expr_is_glvalue(value) &&
      (!class_copy_is_trivial(skip_typerefs(type)) || class_needs_destruction(type))) {
    operand source;
    make_lvalue_operand(&source, value);
    source.position = brace;
    bool reported = false;
    il_type* cls = skip_typerefs(type);
    il_dynamic_init* d = copy_initialize_class(cls, &source, 0, &brace, &reported);
    if (!d) {
      // The reported flag shows whether the initialization already gave its own message, so the
      // general one is not added on top.
      if (!reported) expr_diag_at_type(335, ds_error, &brace, cls);
      failed = true;
    } else {
      // The block cannot be null or empty here, since value came from its last statement. Storing
      // the copy back into that statement makes it run inside the block, while the block's objects
      // still exist.
      il_statement* last = block->block_part.first;
      while (last->next) last = last->next;
      value = last->expression = make_temp_init_node(cls, d, false, false);
      type = cls;
    }
  }
  if (value && is_void_type(type)) mark_expr_value_unused(value);
  if (type_involves_vla(type)) {
    expr_error_at(1420, &current_token.position);
    failed = true;
  }
  if (ex_option(opt_report_gnu_extensions)) expr_warning_at(1707, &brace);
  require_token(tok_rparen, 18);
  if (failed) {
    make_error_operand(result);
  } else {
    il_expr_node* node = make_expr_node(enk_statement);
    node->type = type;
    node->statement = block;
    // A class value that needs destruction is a temporary holding the
    // block's value, as a call's is (destroyed with its full expression
    // unless it initializes an object).
    if (ex_cplusplus() && is_class_type(type) && class_needs_destruction(type))
      node = make_temp_init_node(type, make_expression_dynamic_init(node), false, false);
    make_expression_operand(result, node);
    add_operand_flags(0x02, result);
  }
  result->position = *paren;
}

void scan_compound_literal(il_type* type, const source_position* paren,
                           const source_position* type_pos, operand* result, bool object_wanted) {
  (void)type_pos;
  expr_context* ctx = curr_expr_context;
  // A literal is static outside functions and in contexts ordered before eck_evaluated; otherwise
  // it is a temporary of the enclosing function.
  bool static_storage = (ctx && ctx->kind < eck_evaluated) || !innermost_function_scope();
  bool failed = false;
  if (ctx && must_be_constant() && ctx->kind <= eck_integral_constant) {
    expr_error_at(978, paren);
    failed = true;
  } else if (type_involves_vla(type) && !ex_option(opt_vla)) {
    expr_error_at(977, paren);
    failed = true;
  } else if (!is_error_type(type) && !is_complete_object_type(type) &&
             !(is_array_type(type) && is_complete_object_type(array_element_type(type)))) {
    // An array of unknown bound is accepted above as long as its element type is complete, because
    // the initializer supplies the bound: "(int[]){1, 2}" becomes an array of two.
    if (expr_errors_permitted()) error_at_type(979, paren, type);
    failed = true;
  }
  if (ex_gnu_mode() && ex_option(opt_report_gnu_extensions) && (!ex_c99() || ex_cplusplus()))
    expr_warning_at(1706, paren);
  il_constant* constant = nullptr;
  il_dynamic_init* init = nullptr;
  // After an error the braces are still scanned, against the error type, so that their tokens are
  // consumed.
  il_type* literal_type = failed ? get_error_type() : type;
  // Saved and restored around the initializer, so a literal nested in another one leaves the outer
  // mark as it found it.
  uint8_t saved_mark = ctx ? ctx->compound_literal_byte : 0;
  if (ctx) ctx->compound_literal_byte = 1;
  scan_compound_literal_initializer(&literal_type, static_storage, paren, &constant, &init);
  if (ctx) ctx->compound_literal_byte = saved_mark;
  if (failed || is_error_type(literal_type) || (!constant && !init)) {
    make_error_operand(result);
    result->position = *paren;
    return;
  }
  // In GNU mode a static "(int){3}" not wanted as an object is simply the constant 3; otherwise
  // the constant is given storage and becomes an lvalue.
  if (static_storage && constant) {
    // An array is always wanted as an object: it decays to its address.
    if (!ex_gnu_mode() || object_wanted || is_array_type(literal_type)) {
      make_static_compound_literal_lvalue(constant, result);
    } else {
      make_constant_operand(result, constant);
      result->category = vc_prvalue;
    }
  } else {
    make_lvalue_operand(result, make_temp_init_node(literal_type, init, true, false));
  }
  result->position = *paren;
}
