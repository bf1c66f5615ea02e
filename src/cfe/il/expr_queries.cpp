#include "cfe/il/expr_queries.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_types.h"

namespace {

void address_taken_hook(il_expr_node* e, traversal_control*) {
  if (e->kind == enk_variable && e->variable)
    mark_variable_address_taken(e->variable);
  else if (e->kind == enk_routine && e->routine)
    e->routine->routine_flags[0] |= rf0_address_taken;
}

}  // namespace

void mark_lvalue_operands_address_taken(il_expr_node* expr) {
  if (!expr || !expr_is_glvalue(expr)) return;
  traversal_control b;
  clear_traversal_control(&b);
  b.expr_pre_hook = address_taken_hook;
  b.designated_object_only = true;
  traverse_expr(expr, &b);
}

void mark_routine_referenced(il_routine* routine, bool /*already*/, bool /*instantiate*/) {
  if (!routine) return;
  routine->header.flags1 |= ehf1_referenced;
  il_scope* parent = routine->header.parent_scope;
  if (entity_is_class_member(&routine->header) && parent &&
      parent->kind == sck_class_struct_union && parent->associated_entity)
    static_cast<il_type*>(parent->associated_entity)->header.flags1 |= ehf1_referenced;
}
