/*
 * Evaluates a case label by the rules of the language mode, converts the value to the selector's
 * type and records its source position. A null selector type leaves the value in its own type, and
 * failure is signalled both by false and by an error constant in out.
 */
#include "cfe/expr/case_constants.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/expr/complex_parts.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/pending_services.h"
#include "cfe/lex/tokens.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_nodes.h"
#include "com/driver/not_built.h"

bool scan_case_constant(il_type* selector_type, il_constant* out) {
  source_position pos = current_token.position;
  if (ex_cxx_constexpr()) {
    scan_case_converted_constant(out, selector_type);
  } else if (ex_microsoft() || ex_gnu_mode()) {
    operand o;
    scan_integral_constant_operand(out, &o, prec_comma, sef_comma_ends, true,
                                   ex_microsoft());
    // Reached with a float only when the scan was told to allow one, which is the Microsoft mode;
    // message 158 is then a warning and the value goes on to the conversion below.
    if (out->kind == ck_float) {
      expr_warning_at(158, &pos);
    }
  } else {
    scan_integral_constant_expression(out, nullptr, false, nullptr);
  }
  if (out->kind == ck_error) return false;
  if (selector_type) {
    il_constant converted;
    if (!convert_constant_in_context(out, selector_type, true, &pos, &converted)) {
      set_error_constant(out);
      return false;
    }
    *out = converted;
  }
  record_constant_positions(&pos, out);
  return true;
}

bool expr_context_active() { return curr_expr_context != nullptr; }
