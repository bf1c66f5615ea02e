// Type-trait operators: C's __builtin_types_compatible_p (the C++ traits
// come with the C++ expression forms).
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/builtin_operations.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/size_queries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"

void scan_types_compatible_p(operand* result) {
  source_position pos = current_token.position;
  bool refused = ex_cplusplus();
  if (refused) expr_error_str_at(1451, &pos, "__builtin_types_compatible_p");
  next_token();
  il_expr_node* first = nullptr;
  il_expr_node* second = nullptr;
  if (require_token(tok_lparen, 126)) {
    raise_stop_token(tok_rparen);
    raise_context_paren_depth();
    first = scan_trait_type_operand();
    if (require_token(tok_comma, 254)) second = scan_trait_type_operand();
    lower_context_paren_depth();
    lower_stop_token(tok_rparen);
    require_token(tok_rparen, 18);
  }
  if (refused || !first || !second || first->kind == enk_error || second->kind == enk_error) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  first->next = second;
  il_expr_node* node = make_expr_node(enk_builtin_operation);
  node->type = get_integer_type(ik_int);
  node->builtin.code = bok_types_compatible_p;
  node->builtin.operands = first;
  expr_context* ctx = curr_expr_context;
  bool keep = !ctx || !(ctx->kind == eck_pp_expression ||
                        (ctx->kind == eck_template_argument && !in_template_definition()));
  il_constant value;
  init_constant(&value, ck_error);
  if (evaluate_builtin_operation(&value, keep, node, &pos))
    make_constant_operand(result, &value);
  else
    make_expression_operand(result, node);
  result->position = pos;
}
