// Type-trait operators: C's __builtin_types_compatible_p and the C++
// trait keywords.
#include <cstring>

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
#include "cfe/lex/tokens.h"
#include "cfe/names/pack_expansion.h"
#include "cfe/template/template_types.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/type_traits_fold.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"

const char* const builtin_operation_names[bok_last + 1] = {
#define X(kind, name) name,
#include "cfe/expr/builtin_operation_kinds.def"
#undef X
    "last"};

namespace {

// The operation's node over its operands, as the constant the evaluator
// gives (the node kept as its origin where the context keeps expressions),
// or the node itself while it cannot be evaluated.
void finish_builtin_operation(builtin_operation_kind k, il_type* type, il_expr_node* operands,
                              const source_position* pos, operand* result) {
  il_expr_node* node = make_expr_node(enk_builtin_operation);
  node->type = type;
  node->builtin.code = k;
  node->builtin.operands = operands;
  expr_context* ctx = curr_expr_context;
  bool keep = !ctx || !(ctx->kind == eck_pp_expression ||
                        (ctx->kind == eck_template_argument && !in_template_definition()));
  il_constant value;
  init_constant(&value, ck_error);
  if (evaluate_builtin_operation(&value, keep, node, pos))
    make_constant_operand(result, &value);
  else
    make_expression_operand(result, node);
  result->position = *pos;
}

}  // namespace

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
  finish_builtin_operation(bok_types_compatible_p, get_integer_type(ik_int), first, &pos, result);
}

namespace {

// The trait's operation kind: its keyword is the operation's name.
builtin_operation_kind trait_kind_of(token_kind kind) {
  const char* name = token_names[kind];
  for (int k = 0; k < bok_last; ++k)
    if (name && std::strcmp(builtin_operation_names[k], name) == 0) return static_cast<builtin_operation_kind>(k);
  return bok_last;
}

// How many type operands a trait takes: 1, 2, or a type and then any
// number (-1).
int trait_operand_count(builtin_operation_kind k) {
  switch (k) {
    case bok_is_base_of: case bok_is_convertible_to: case bok_is_nothrow_assignable:
    case bok_is_trivially_assignable: case bok_is_assignable:
      return 2;
    case bok_is_constructible: case bok_is_nothrow_constructible: case bok_is_trivially_constructible:
      return -1;
    default:
      return 1;
  }
}

// The traits that read the class's special members and layout, which the
// class code has not recorded when the class has no recorded properties.
bool reads_class_properties(builtin_operation_kind k) {
  switch (k) {
    case bok_is_class: case bok_is_union: case bok_is_enum: case bok_is_empty: case bok_is_polymorphic:
    case bok_is_abstract: case bok_is_base_of: case bok_is_final:
      return false;
    default:
      return true;
  }
}

bool has_unrecorded_class(il_expr_node* operands) {
  for (il_expr_node* o = operands; o; o = o->next) {
    il_type* t = o->type_operand.type;
    while (t && is_array_type(t)) t = array_element_type(t);
    // The trait reads the class's members: a class template instance is
    // made for it.
    if (t && is_class_type(t)) is_incomplete_type_for_use(t);
    if (t && is_class_type(t) && !(class_properties(skip_typerefs(t)) & cp_recorded) &&
        !(skip_typerefs(t)->type_flags & tf_dependent))
      return true;
  }
  return false;
}

}  // namespace

// "__is_class(T)", "__is_base_of(B, D)", "__is_constructible(T, Args...)"
// and the other trait keywords: a bool constant, or the operation kept
// while an operand depends on template parameters.
void scan_type_trait(operand* result) {
  source_position pos = current_token.position;
  builtin_operation_kind k = trait_kind_of(current_token.kind);
  if (k == bok_last) {
    subsystem_not_available("type-trait operators");
    make_error_operand(result);
    return;
  }
  bool allowed = ex_option(opt_type_traits_helpers);
  if (!allowed) expr_error_str_at(1558, &pos, builtin_operation_names[k]);
  next_token();
  il_expr_node* first = nullptr;
  bool failed = !allowed;
  if (require_token(tok_lparen, 126)) {
    raise_stop_token(tok_rparen);
    raise_context_paren_depth();
    il_expr_node** tail = &first;
    int count = trait_operand_count(k);
    for (int i = 0;; ++i) {
      il_expr_node* o = scan_trait_type_operand();
      if (o->kind == enk_error) failed = true;
      *tail = o;
      tail = &o->next;
      // "Args..." in a template's declaration stays over the pack (its
      // instances read the elements written out); elsewhere an expansion
      // has no pack (2075).
      if (count < 0 && i > 0 && current_token.kind == tok_ellipsis) {
        if (o->kind == enk_type_operand && type_names_template_pack(o->type_operand.type))
          next_token();
        else
          consume_pack_ellipsis();
      }
      if (count > 0 && i + 1 == count) break;
      if (count < 0 && current_token.kind != tok_comma) break;
      if (!require_token(tok_comma, 254)) {
        failed = true;
        break;
      }
    }
    lower_context_paren_depth();
    lower_stop_token(tok_rparen);
    require_token(tok_rparen, 18);
  } else {
    failed = true;
  }
  if (failed) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  if (reads_class_properties(k) && has_unrecorded_class(first))
    subsystem_not_available("type traits over a class's special members");
  finish_builtin_operation(k, get_bool_type(), first, &pos, result);
}
