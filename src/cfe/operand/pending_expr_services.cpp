/*
 * Ends the run when a list needs folding by comma.
 */
#include "cfe/operand/pending_expr_services.h"

#include "com/driver/not_built.h"

void reduce_expr_list_by_comma(expr_list_element*, operand*) {
  subsystem_not_available("comma reduction of expression lists");
}
