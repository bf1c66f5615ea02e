// Placeholders of the routines declared in pending_services.h: each ends
// the run as "not available yet" until its owner's definition is linked in
// (a placeholder is weak, so the owner's definition replaces it).
#include "cfe/expr/pending_services.h"

#include "com/driver/not_built.h"

#define PLACEHOLDER __attribute__((weak))

PLACEHOLDER il_dynamic_init* make_expression_dynamic_init(il_expr_node*) {
  subsystem_not_available("expression initializations");
}
PLACEHOLDER void record_constant_positions(const source_position*, il_constant*) {
  subsystem_not_available("positions of constants");
}
PLACEHOLDER void duplicate_operand(operand*, operand*) {
  subsystem_not_available("duplicated operands");
}
PLACEHOLDER bool is_special_address_constant(const operand*) {
  subsystem_not_available("address-constant tests");
}
PLACEHOLDER il_type* scan_type_name(bool*) { subsystem_not_available("type names"); }
PLACEHOLDER void declare_implicit_function(fe_symbol*) {
  subsystem_not_available("implicit function declarations");
}
PLACEHOLDER il_label* lookup_or_declare_label(int) { subsystem_not_available("labels"); }
PLACEHOLDER il_type* builtin_va_list_type() { subsystem_not_available("the va_list type"); }
PLACEHOLDER void reduce_expr_list_by_comma(expr_list_element*, operand*) {
  subsystem_not_available("comma reduction of expression lists");
}
PLACEHOLDER il_type* scan_parenthesized_type_name(bool, bool*, bool*) {
  subsystem_not_available("type names");
}
PLACEHOLDER il_type* scan_sizeof_type_name() { subsystem_not_available("type names"); }
PLACEHOLDER bool token_starts_declaration(unsigned) {
  subsystem_not_available("the declaration test of tokens");
}
PLACEHOLDER il_statement* scan_compound_statement(bool, bool, bool, bool) {
  subsystem_not_available("statements");
}
PLACEHOLDER void scan_compound_literal_initializer(il_type**, bool, const source_position*,
                                                   il_constant**, il_dynamic_init**) {
  subsystem_not_available("initializers of compound literals");
}
PLACEHOLDER void make_static_compound_literal_lvalue(il_constant*, operand*) {
  subsystem_not_available("static compound literals");
}
PLACEHOLDER il_expr_node* make_temp_init_node(il_type*, il_dynamic_init*, unsigned) {
  subsystem_not_available("temporaries");
}
PLACEHOLDER il_dynamic_init* make_constant_dynamic_init(il_constant*) {
  subsystem_not_available("constant initializations");
}
PLACEHOLDER uint32_t alignment_of_operand(il_type*, bool, il_expr_node*) {
  subsystem_not_available("alignments of operands");
}
