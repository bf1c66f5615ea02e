// Placeholders of the routines declared in pending_services.h: each ends
// the run as "not available yet" until its owner's definition is linked in
// (a placeholder is weak, so the owner's definition replaces it).
#include "cfe/expr/pending_services.h"

#include "com/driver/not_built.h"

#define PLACEHOLDER __attribute__((weak))

PLACEHOLDER il_label* lookup_or_declare_label(int) { subsystem_not_available("labels"); }
PLACEHOLDER void reduce_expr_list_by_comma(expr_list_element*, operand*) {
  subsystem_not_available("comma reduction of expression lists");
}
PLACEHOLDER il_statement* scan_compound_statement(bool, bool, bool, bool) {
  subsystem_not_available("statements");
}
PLACEHOLDER void make_static_compound_literal_lvalue(il_constant*, operand*) {
  subsystem_not_available("static compound literals");
}
PLACEHOLDER il_dynamic_init* make_constant_dynamic_init(il_constant*) {
  subsystem_not_available("constant initializations");
}
PLACEHOLDER uint32_t alignment_of_operand(il_type*, bool, il_expr_node*) {
  subsystem_not_available("alignments of operands");
}
