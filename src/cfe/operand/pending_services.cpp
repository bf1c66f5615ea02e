// Placeholders of the routines declared in pending_services.h: each ends
// the run as "not available yet" until its owner's definition is linked in
// (a placeholder is weak, so the owner's definition replaces it).
#include "cfe/operand/pending_services.h"

#include "com/driver/not_built.h"

#define PLACEHOLDER __attribute__((weak))

PLACEHOLDER bool expr_has_side_effects(const il_expr_node*) {
  subsystem_not_available("the side-effect scan of expressions");
}
PLACEHOLDER bool expr_designates_object(const il_expr_node*) {
  subsystem_not_available("the designated-object query of expressions");
}
PLACEHOLDER expr_list_element* expand_deferred_init_list_part(expr_list_element*) {
  subsystem_not_available("deferred parts of braced initializers");
}
PLACEHOLDER int check_call_return_type(il_type*, const source_position*, unsigned) {
  subsystem_not_available("return types of calls");
}
PLACEHOLDER void process_aggregate_initializer(initializer_result*, expr_list_element*, il_type*,
                                               void*, bool) {
  subsystem_not_available("aggregate initializers");
}
