/*
 * Parses a subscript from its "[" through the matching "]" and builds the result operand, and
 * holds the test that lets an operator go to overload resolution. The index is scanned first; the
 * subscript then goes to a property's accessors, to an operator[] found by overload resolution, or
 * to the built-in form over a pointer or vector. The stop token and the parenthesis depth raised
 * around the index must be lowered again before "]" is required. Failures found after that share
 * one exit, which gives an error operand at the start of the subscripted expression.
 */
#include "cfe/expr/subscripts.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/expr/braced_init.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/property_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/types.h"
#include "cfe/class/class_completion.h"
#include "cfe/decl/function_decls.h"
#include "com/driver/not_built.h"

// The kind is tested before the type, so an error operand or a braced list counts as overloadable
// whatever its type holds.
bool operand_may_overload(const operand* o) {
  if (!ex_cplusplus()) return false;
  if (o->kind == ok_error || o->kind == ok_braced_list) return true;
  il_type* t = o->type;
  if (!t) return false;
  // This must come before the next line, which accepts any class: a class that cannot use operator
  // functions goes straight to the built-in rules.
  if (is_class_type(t) && !class_may_use_operator_functions(t)) return false;
  if (is_class_type(t) || is_error_type(t) || is_template_param_type(t)) return true;
  if (is_enum_type(t) && ex_option(opt_enum_overloading) && operator_functions_declared) return true;
  if (in_template_definition() && operand_type_is_dependent(o)) return true;
  return false;
}

bool operand_may_overload_unary(const operand* o) { return operand_may_overload(o); }

// Constants and error operands have no operation node to carry the flag, so they pass through
// unchanged.
void mark_reversed_subscript(operand* o) {
  if (o->kind == ok_expression && o->node && o->node->kind == enk_operation)
    o->node->operation.byte |= opf2_pointer_second;
}

void scan_subscript(operand* subscripted, operand* result, bool offsetof_designator) {
  source_position pos = current_token.position;
  source_position start = subscripted->position;
  // A refusal is only remembered here, so that the index and its "]" are still consumed and the
  // parser resumes after the whole subscript.
  bool refused = false;
  expr_context* ctx = curr_expr_context;
  if (ctx && must_be_constant()) {
    if (ctx->kind == eck_pp_expression) {
      expr_error_at(58, &pos);
      refused = true;
    } else if (ctx->kind == eck_integral_constant && !ex_cxx_constexpr()) {
      // C++11: the constant evaluator folds the whole expression.
      expr_error_at(60, &pos);
      refused = true;
    } else if (ctx->kind == eck_template_argument) {
      expr_error_at(531, &pos);
      refused = true;
    }
  }
  if (subscripted->kind == ok_property) {
    // An indexed property takes the index as an argument of its
    // accessors; any other is read and its value subscripted.
    if (!refused && property_takes_index(subscripted)) {
      next_token();
      raise_stop_token(tok_rbracket);
      raise_context_paren_depth();
      operand index;
      scan_expression_token(&index, nullptr, prec_whole, 0);
      lower_context_paren_depth();
      lower_stop_token(tok_rbracket);
      require_token(tok_rbracket, 17);
      *result = *subscripted;
      add_property_index(result, &index);
      result->position = start;
      return;
    }
    // A refused indexed property comes this way too and fails below, once its index has been read.
    read_property_operand(subscripted);
  }
  next_token();
  raise_stop_token(tok_rbracket);
  raise_context_paren_depth();
  operand index;
  // "c[{1, 2}]": the list is the argument of a class's operator[]; the
  // built-in subscript takes none.
  const bool braced = current_token.kind == tok_lbrace && ex_cxx_generalized_initializers();
  if (braced)
    make_braced_list_operand(&index, scan_braced_init_list_plain(false));
  else
    scan_expression_token(&index, nullptr, prec_whole, 0);
  lower_context_paren_depth();
  lower_stop_token(tok_rbracket);
  require_token(tok_rbracket, 17);
  auto fail = [&]() {
    make_error_operand(result);
    result->position = start;
  };
  if (refused) return fail();
  // An erroneous left operand is let through without message 2497, since it has been reported
  // already.
  if (braced && !operand_is_error(subscripted) &&
      !(subscripted->type && is_class_type(skip_typerefs(subscripted->type)))) {
    expr_error_at(2497, &index.position);
    return fail();
  }
  if (operands_may_overload(subscripted, &index)) {
    if (offsetof_designator) {
      expr_error_at(2343, &pos);
      return fail();
    }
    if (resolve_operator_overload(onk_subscript, oof_members_only, subscripted, &index, &pos, result)) {
      result->position = start;
      return;
    }
  }
  // The conversions work on a copy of the left operand. With no keep flags an array turns into a
  // pointer to its first element, which is what the pointer tests below rely on.
  operand left = *subscripted;
  apply_operand_conversions(&left, 0);
  apply_operand_conversions(&index, 0);
  if (left.kind == ok_error || index.kind == ok_error) return fail();
  operand* pointer = &left;
  operand* integer = &index;
  bool reversed = false;
  // C allows the index to be written first. For "2[a]" the left operand is the integer, so pointer
  // refers to a, integer refers to 2 and reversed is set. For "2[3]" pointer refers to 3, which
  // then fails the pointer test with 143.
  if (is_integral_or_unscoped_enum_type(left.type) || is_bool_type(left.type)) {
    pointer = &index;
    integer = &left;
    reversed = true;
  }
  il_type* element = nullptr;
  expr_operator_kind op = eok_subscript;
  if (is_vector_or_vecreg_type(pointer->type)) {
    if (pointer->kind != ok_expression) {
      operand_error(29, pointer);
      return fail();
    }
    element = vector_element_type(pointer->type);
    op = eok_vector_subscript;
    il_variable* v = nullptr;
    if (operand_variable(pointer, &v) && v && v->sclass == sc_auto)
      mark_variable_address_taken(v);
  } else if (ex_gnu_c() && is_pointer_type(pointer->type) &&
             is_void_type(pointed_to_type(pointer->type))) {
    expr_warning_at(1157, &pos);
    // GNU C accepts a subscripted "void*" with a warning. The object-pointer check is bypassed and
    // the element type stays void.
    element = pointed_to_type(pointer->type);
  } else {
    if (!is_pointer_type(pointer->type)) {
      operand_error(143, pointer);
      return fail();
    }
    if (!require_object_pointer_operand(pointer, 143)) return fail();
    element = pointed_to_type(pointer->type);
  }
  if (!require_integral_operand(integer)) return fail();
  // The node keeps the operands in source order, so "2[a]" stores 2 first and a second; the
  // reversed mark tells later readers which of them is the pointer.
  operand* first = reversed ? integer : pointer;
  operand* second = reversed ? pointer : integer;
  make_binary_operation_operand(op, element, first, second, true, result);
  if (reversed) mark_reversed_subscript(result);
  // A constant index beyond the end of a known array (one past the end
  // only as an address).
  if (op == eok_subscript && result->kind == ok_expression) {
    bool one_past = false;
    int message = 0;
    if (!check_constant_pointer_arithmetic(result->node, &one_past, &message) && message)
      expr_warning_at(message, &pos);
  }
  result->nonconstant |= left.nonconstant | index.nonconstant;
  result->position = start;
}
