// An evaluated expression context of its own for an expression the
// statement parser scans itself (return values, asm operands): the
// enclosing chain is set aside for the scan and put back at the end.
#pragma once

#include "cfe/expr/expr_support.h"
#include "cfe/operand/expr_context.h"

struct statement_expression_context {
  detached_context saved{};
  expr_context context;
  statement_expression_context() {
    detach_expr_context(&saved);
    push_expr_context(&context, eck_evaluated);
    inherit_context_settings(&saved);
  }
  ~statement_expression_context() {
    pop_expr_context();
    reattach_expr_context(&saved);
  }
  statement_expression_context(const statement_expression_context&) = delete;
  statement_expression_context& operator=(const statement_expression_context&) = delete;
};
