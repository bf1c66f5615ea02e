/*
 * Ends the run on any operand alignment query.
 */
#include "cfe/il/pending_expr_services.h"

#include "com/driver/not_built.h"

uint32_t alignment_of_operand(il_type*, bool, il_expr_node*) {
  // Must not return, since no value follows.
  subsystem_not_available("alignments of operands");
}
