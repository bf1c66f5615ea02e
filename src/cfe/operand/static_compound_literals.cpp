/*
 * Gives a static compound literal's constant an address by making it the initializer of a
 * compiler-made temporary variable, which the operand then names as an lvalue.
 */
#include "cfe/operand/static_compound_literals.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/operand/operand.h"

void make_static_compound_literal_lvalue(il_constant* c, operand* o) {
  il_variable* v = make_temporary_variable(c->type, true);
  v->variable_flags[3] |= vf3_made_by_compiler;
  v->init_kind = 1;
  v->init_value = c;
  make_lvalue_operand(o, make_variable_lvalue_node(v));
}
