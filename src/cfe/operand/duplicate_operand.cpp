/*
 * Makes one expression usable in two places while its side effects happen once. duplicate_operand
 * copies the operand record, then passes an expression's node to reuse_copy_of_expression. That
 * function copies a node that designates an object, and otherwise turns the node into a saved
 * temporary and returns a second node that reads it. Both nodes share one il_dynamic_init record,
 * whose dif_saved_for_reuse flag lets a later duplication recognise the temporary and add just
 * another read.
 */
#include "cfe/operand/duplicate_operand.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// The flag of a record whose value is saved for reuse.
constexpr uint8_t dif_saved_for_reuse = 0x10;

static il_expr_node* reuse_node(il_dynamic_init* record, il_type* type) {
  il_expr_node* n = make_expr_node(enk_reuse_value);
  n->type = type;
  n->dynamic_init = record;
  return n;
}

static bool saved_temp_init(const il_expr_node* n) {
  return n && n->kind == enk_temp_init && n->dynamic_init &&
         (n->dynamic_init->init_flags[0] & dif_saved_for_reuse);
}

il_expr_node* reuse_copy_of_expression(il_expr_node* node, unsigned options, bool* changed) {
  if (saved_temp_init(node)) {
    *changed = true;
    return reuse_node(node->dynamic_init, node->type);
  }
  // An lvalue duplicated earlier is now an indirection through its saved address, so another use
  // needs only a new read of that same record.
  if (is_operation(node, eok_indirect) && saved_temp_init(first_operand(node))) {
    *changed = true;
    il_dynamic_init* record = first_operand(node)->dynamic_init;
    return make_indirection_node(reuse_node(record, make_pointer_type(node->type)));
  }
  if (expr_designates_object(node, false, false)) {
    unsigned copy_options = options;
    if (curr_expr_context && curr_expr_context->conditionally_evaluated) copy_options |= 4;
    return copy_expr(node, copy_options);
  }
  *changed = true;
  bool lvalue = (node->expr_flags & ef_is_lvalue) != 0;
  // The original contents move to a fresh node because source->node is not reassigned: node itself
  // has to become the replacement while its old contents initialize the temporary.
  il_expr_node* copy = make_expr_node(node->kind);
  *copy = *node;
  copy->next = nullptr;
  // For an lvalue the address is saved, not the value. With a[i++], i++ runs once and both results
  // indirect through the same pointer.
  il_expr_node* value = lvalue ? make_address_of_node(copy) : copy;
  il_dynamic_init* record = make_dynamic_init_in_context(dik_expression);
  record->init_flags[0] |= dif_saved_for_reuse;
  set_dynamic_init_expr(record, value);
  il_expr_node* temp = make_temp_init_node(value->type, record, false, false);
  il_expr_node* replacement = lvalue ? make_indirection_node(temp) : temp;
  replace_expr_node(node, replacement);
  il_expr_node* reuse = reuse_node(record, value->type);
  return lvalue ? make_indirection_node(reuse) : reuse;
}

void duplicate_operand(operand* source, operand* destination, unsigned options, bool* changed) {
  *destination = *source;
  // The queued uses stay with the source, so the structure copy does not leave two operands
  // holding one chain.
  destination->pending_uses = nullptr;
  switch (source->kind) {
    case ok_expression:
    case ok_event: {
      if (op_cplusplus() && source->category == vc_prvalue && source->type &&
          is_class_type(source->type))
        subsystem_not_available("duplicated class operands");
      destination->node = reuse_copy_of_expression(source->node, options, changed);
      break;
    }
    case ok_constant:
      source->constant.origin_expression = nullptr;
      break;
    case ok_property:
      subsystem_not_available("Microsoft __declspec(property) operands");
    default:
      break;
  }
}

void duplicate_operand(operand* source, operand* destination) {
  bool changed = false;
  duplicate_operand(source, destination, 0, &changed);
}
