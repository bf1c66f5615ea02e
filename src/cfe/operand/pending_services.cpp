// Placeholders of the routines declared in pending_services.h: each ends
// the run as "not available yet" until its owner's definition is linked in
// (a placeholder is weak, so the owner's definition replaces it).
#include "cfe/operand/pending_services.h"

#include "com/driver/not_built.h"

#define PLACEHOLDER __attribute__((weak))

PLACEHOLDER bool expr_has_side_effects(const il_expr_node*) {
  subsystem_not_available("the side-effect scan of expressions");
}
