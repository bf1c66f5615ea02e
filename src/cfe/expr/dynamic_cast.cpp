// dynamic_cast: an upcast, a cast that only adds qualifiers and a cast of
// a null pointer constant are static conversions; any other cast needs a
// polymorphic operand and becomes a run-time cast node, which the lowering
// turns into a call of the run-time library's __dynamic_cast.
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Typedef layers are looked through, and a null, non-class or incomplete type gives null, so
// callers can pass an unchecked type. Qualifiers have to be read from the type passed in, not from
// the result.
il_type* complete_class_or_null(il_type* t) {
  il_type* c = t ? skip_typerefs(t) : nullptr;
  return c && is_class_type(c) && !is_incomplete_type(c) ? c : nullptr;
}

}  // namespace

// The whole cast is parsed before any type is judged, and each failure leaves an error operand
// placed at the keyword. Target checks come first, then operand checks, then the choice between a
// static conversion and a run-time node.
void scan_dynamic_cast(operand* result) {
  const source_position pos = current_token.position;
  next_token();
  auto fail = [&]() {
    make_error_operand(result);
    result->position = pos;
  };
  if (!require_token(tok_less, 440)) return fail();
  // While the type is read, ">" counts as a stop token. It is lowered before the token is tested,
  // so the early return leaves the stop count balanced.
  raise_stop_token(tok_greater);
  il_type* target = scan_type_name(nullptr);
  lower_stop_token(tok_greater);
  if (!require_token(tok_greater, 441)) return fail();
  if (!require_token(tok_lparen, 126)) return fail();
  raise_context_paren_depth();
  raise_stop_token(tok_rparen);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, 0);
  lower_stop_token(tok_rparen);
  lower_context_paren_depth();
  if (!require_token(tok_rparen, 18)) return fail();
  if (is_error_type(target) || operand_is_error(&o)) return fail();
  if (must_be_constant()) {
    expr_error_at(57, &pos);
    return fail();
  }
  if (is_dependent_type(target) || is_dependent_type(o.type)) {
    subsystem_not_available("dynamic_cast of dependent types");
    return fail();
  }
  const il_type* t = skip_typerefs(target);
  const bool reference = is_reference_type(t);
  const bool rvalue_reference = reference && is_rvalue_reference_type(t);
  // A target such as int leaves p_type null; then p is null and to_void false, and error 697
  // follows.
  il_type* p_type = reference || is_pointer_type(t) ? pointed_to_type(t) : nullptr;
  il_type* p = complete_class_or_null(p_type);
  const bool to_void = !reference && p_type && is_void_type(skip_typerefs(p_type));
  if (!p && !to_void) {
    expr_error_at(697, &pos);
    return fail();
  }
  il_type* s_type = nullptr;
  if (reference) {
    // An lvalue reference target needs an lvalue of complete class type; for an rvalue reference
    // the value category is not tested, only the class.
    if (!complete_class_or_null(o.type) || (!rvalue_reference && !operand_is_lvalue(&o))) {
      expr_error_at(rvalue_reference ? 1928 : 699, &pos);
      return fail();
    }
    s_type = o.type;
  } else {
    finish_operand(&o, false, true);
    if (operand_is_error(&o)) return fail();
    const il_type* ot = skip_typerefs(o.type);
    s_type = ot && is_pointer_type(ot) ? pointed_to_type(ot) : nullptr;
    if (!complete_class_or_null(s_type)) {
      expr_error_at(698, &pos);
      return fail();
    }
  }
  il_type* s = complete_class_or_null(s_type);
  // Any qualifier of the source that the target lacks is an error: const B* to D* fails, while B*
  // to const D* passes.
  if (get_type_qualifiers(s_type, 1) & ~get_type_qualifiers(p_type, 1)) {
    error_at_str(696, &pos, "dynamic_cast");
    return fail();
  }
  // For a void* target p is null, so neither class test holds and only a null constant avoids the
  // run-time path.
  const bool same = p && classes_are_same(s, p);
  const bool upcast = p && !same && find_base_class(s, p);
  const bool null_constant = !reference && operand_is_null_pointer_constant(&o);
  il_expr_node* node = operand_to_expr_node(&o);
  if (same || upcast || null_constant) {
    // Known at compile time.
    if (reference) {
      il_expr_node* converted = same ? node : convert_related_class_node(p_type, node, true, true, true, &pos, nullptr);
      if (!converted || converted->kind == enk_error) return fail();
      if (rvalue_reference) mark_expr_xvalue(converted);
      make_lvalue_operand(result, converted);
    } else {
      make_expression_operand(result,
                              convert_node_to_type(target, &pos, node, true, true, true, false, 0, true));
    }
    result->position = pos;
    return;
  }
  // Tested only after the static cases, so an upcast between classes without virtual functions is
  // still accepted.
  if (!class_has_virtual_function_table(s)) {
    expr_error_at(700, &pos);
    return fail();
  }
  // A cast to void* is exempt because it seeks the start of the complete object and compares no
  // class types.
  if (!fe_settings.rtti_enabled && !to_void) {
    expr_error_at(1906, &pos);
    return fail();
  }
  // Operands are chained through next, so clearing it makes this node the sole operand.
  node->next = nullptr;
  if (reference) {
    // To an rvalue reference: the same object, as an xvalue.
    il_expr_node* cast = make_lvalue_operation_node(eok_ref_dynamic_cast, p_type, node);
    if (rvalue_reference) mark_expr_xvalue(cast);
    make_lvalue_operand(result, cast);
  } else {
    make_expression_operand(result, make_operation_node(eok_dynamic_cast, target, node));
  }
  result->position = pos;
}
