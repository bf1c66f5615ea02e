/*
 * Starts from the type's alignment and refines it when the expression, with its parentheses
 * removed, names a variable or a member; anything else keeps the type's.
 */
#include "cfe/il/operand_alignment.h"

#include <algorithm>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

uint32_t alignment_of_operand(il_type* type, bool type_operand, il_expr_node* node) {
  // The size and alignment must be computed before the alignment is read.
  set_type_size_and_alignment(type);
  uint32_t alignment = type_alignment(type);
  if (type_operand || !node) return alignment;
  while (node->kind == enk_operation && node->operation.op == eok_parens && node->operation.operands)
    node = node->operation.operands;
  // The attribute can only raise the result: type 4 with attribute 16 gives 16, with 0 gives 4.
  if (node->kind == enk_variable && node->variable) {
    // The variable's aligned attribute (the attribute handler keeps it there).
    return std::max<uint32_t>(alignment, static_cast<uint32_t>(node->variable->words18[0]));
  }
  if (node->kind == enk_operation &&
      (node->operation.op == eok_dot_field || node->operation.op == eok_points_to_field)) {
    il_expr_node* member = node->operation.operands ? node->operation.operands->next : nullptr;
    il_type* cls = node->operation.operands->type;
    if (cls && node->operation.op == eok_points_to_field)
      cls = is_pointer_type(cls) ? pointed_to_type(cls) : nullptr;
    // The member's alignment replaces the type's, so it may also be lower.
    if (member && member->kind == enk_field && member->field && cls && is_class_type(cls))
      return field_alignment(member->field, cls, true);
  }
  return alignment;
}
