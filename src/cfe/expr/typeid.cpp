// typeid: of a type, or of an expression, which is evaluated (and its
// type information read from its object at run time) only when it is a
// glvalue of a polymorphic class; the result is an lvalue of type
// "const std::type_info", which <typeinfo> must have declared.
#include "cfe/decl/predeclared.h"
#include "cfe/decl/type_names.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

void scan_typeid(operand* result) {
  const source_position pos = current_token.position;
  next_token();
  auto fail = [&]() {
    make_error_operand(result);
    result->position = pos;
  };
  if (!require_token(tok_lparen, 126)) return fail();
  raise_context_paren_depth();
  raise_stop_token(tok_rparen);
  il_type* type = nullptr;
  il_expr_node* evaluated = nullptr;
  bool failed = false;
  if (is_declaration_ahead(dac_type_id)) {
    type = scan_type_name(nullptr);
  } else {
    // The operand's uses wait until its type tells whether it is evaluated.
    use_hold hold;
    open_use_hold(&hold);
    operand o;
    scan_expression_token(&o, nullptr, prec_whole, 0);
    if (operand_is_error(&o)) {
      failed = true;
    } else {
      type = o.type;
      il_type* cls = skip_typerefs(type);
      if (cls && is_class_type(cls) && !is_incomplete_type(cls) && class_has_virtual_function_table(cls) &&
          (operand_is_lvalue(&o) || operand_is_xvalue(&o))) {
        evaluated = operand_to_expr_node(&o);
      }
    }
    close_use_hold(&hold, evaluated != nullptr);
  }
  lower_stop_token(tok_rparen);
  lower_context_paren_depth();
  if (!require_token(tok_rparen, 18) || failed || !type || is_error_type(type)) return fail();
  il_type* info = rtti_class_type(0);
  if (!info || is_incomplete_type(info)) {
    expr_error_at(695, &pos);
    return fail();
  }
  if (must_be_constant() && evaluated) {
    expr_error_at(57, &pos);
    return fail();
  }
  if (is_dependent_type(type)) {
    subsystem_not_available("typeid of dependent types");
    return fail();
  }
  il_type* t = skip_typerefs(type);
  if (is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
  if (is_incomplete_type_for_use(t) && !is_void_type(t)) {
    expr_error_at(70, &pos);
    return fail();
  }
  il_expr_node* node = make_expr_node(enk_typeid);
  node->type = make_qualified_type(info, tq_const);
  node->expr_flags |= ef_is_lvalue;
  node->typeid_part.type = t;
  node->typeid_part.expression = evaluated;
  if (evaluated) evaluated->next = nullptr;
  make_lvalue_operand(result, node);
  result->position = pos;
}
