/*
 * Gathers the start-up of state that other operand sources define, so that one call each registers
 * it, clears it for a unit or empties the free lists.
 */
#include "cfe/operand/operand_layer.h"

#include "cfe/driver/trans_unit.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_uses.h"

void init_operand_layer_for_tu() {
  curr_expr_context = nullptr;
  set_pending_use_queue(nullptr);
  clear_special_constants();
}

void reset_operand_layer() {
  reset_pending_use_free_list();
  reset_expr_list_free_lists();
  reset_deferred_destructor_free_list();
}

void init_operand_layer_module() {
  // Size and address are passed, so what is registered is the pointer variable itself, not what it
  // points to.
  register_tu_variable(sizeof curr_expr_context, &curr_expr_context, TU_SLOT_NONE);
  register_tu_variable(sizeof pending_use_queue, &pending_use_queue, TU_SLOT_NONE);
  register_special_constant_state();
}
