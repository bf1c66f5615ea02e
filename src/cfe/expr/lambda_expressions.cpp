// The lambda expression as an operand: where one may stand, then the
// class code's scan of the lambda (its closure object is the value).
#include "cfe/class/deferred_members.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/lex/scanner.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/template/deferred_expressions.h"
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
  // A default argument of a function template or of a class template's
  // member makes its closure where no body of the call operator is
  // emitted: stop rather than leave the operator undefined.
  if (reading_deferred_default_argument() || reading_kept_member_default() ||
      (ctx && ctx->parser.in_default_argument && (template_header_pending() || instance_definition_pending())))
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
