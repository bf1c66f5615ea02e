// The lambda expression as an operand: where one may stand, then the
// class code's scan of the lambda (its closure object is the value).
#include "cfe/class/lambda_closures.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/lex/scanner.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/template/function_templates.h"
#include "com/driver/not_built.h"

void scan_lambda_expression(operand* result) {
  source_position pos = current_token.position;
  expr_context* ctx = curr_expr_context;
  // The lambda is scanned whatever the context, so that the rest of the
  // expression is read in step.
  int message = 0;
  if (ctx && ctx->kind < eck_evaluated)
    message = 1918;
  else if (ctx && (ctx->kind == eck_unevaluated || ctx->unevaluated))
    message = 1932;
  // A function template's default is kept for its instances when it
  // holds a lambda (each instance's closure is its own); one read at the
  // declaration all the same (the lambda after a cast's ")", its captures
  // not telling it from a subscript) would make its closure where no body
  // of the call operator is emitted: stop rather than leave it undefined.
  if (ctx && ctx->parser.in_default_argument && (template_header_pending() || instance_definition_pending()))
    subsystem_not_available("lambda expressions in default arguments of templates");
  parse_lambda_expression(result);
  if (message) {
    error_at(message, &pos);
    make_error_operand(result);
  } else if (ctx && ctx->track_constness && !operand_is_error(result)) {
    report_nonconstant_operation(&pos, 1918);
  }
  result->position = pos;
}
