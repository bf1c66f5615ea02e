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
PLACEHOLDER il_expr_node* copy_expr(il_expr_node*, unsigned) {
  subsystem_not_available("copying of expressions");
}
PLACEHOLDER il_type* integral_promotion_type(il_type*) {
  subsystem_not_available("integral promotions of types");
}
PLACEHOLDER il_type* default_argument_promoted_type(il_type*) {
  subsystem_not_available("default argument promotions of types");
}
PLACEHOLDER int vector_types_compatible(il_type*, il_type*, bool, il_type**) {
  subsystem_not_available("vector type compatibility");
}
PLACEHOLDER int types_are_equivalent(const il_type*, const il_type*, uint32_t) {
  subsystem_not_available("type comparison");
}
PLACEHOLDER int same_types_for_operands(const il_type*, const il_type*) {
  subsystem_not_available("type comparison");
}
PLACEHOLDER int types_are_compatible(const il_type*, const il_type*, uint32_t) {
  subsystem_not_available("type compatibility");
}
PLACEHOLDER int types_are_layout_compatible(const il_type*, const il_type*) {
  subsystem_not_available("layout compatibility of types");
}
PLACEHOLDER il_type* array_to_pointer_type(const il_type*) {
  subsystem_not_available("array-to-pointer types");
}
PLACEHOLDER il_type* rvalue_type(il_type*) { subsystem_not_available("rvalue types"); }
PLACEHOLDER void convert_constant(il_constant*, il_type*, int, unsigned, int, int*, constant_message*,
                                  const source_position*) {
  subsystem_not_available("conversion of constants");
}
PLACEHOLDER void retype_constant(il_constant*, il_type*) {
  subsystem_not_available("conversion of constants");
}
PLACEHOLDER int constant_is_compile_time_value(const il_constant*) {
  subsystem_not_available("constant tests");
}
PLACEHOLDER int constant_is_null_pointer_value(const il_constant*) {
  subsystem_not_available("null pointer tests");
}
PLACEHOLDER int is_null_pointer_constant(const il_constant*) {
  subsystem_not_available("null pointer tests");
}
PLACEHOLDER int may_be_null_pointer_constant(const il_constant*) {
  subsystem_not_available("null pointer tests");
}
PLACEHOLDER int fold_binary_operation(expr_operator_kind, il_constant*, il_constant*, il_type*,
                                      il_constant*, unsigned, const source_position*, int*, int*,
                                      constant_message*) {
  subsystem_not_available("constant folding");
}
PLACEHOLDER int fold_unary_operation(expr_operator_kind, il_constant*, il_type*, il_constant*,
                                     unsigned, const source_position*, int*, int*,
                                     constant_message*) {
  subsystem_not_available("constant folding");
}
PLACEHOLDER int fold_lvalue_to_address_constant(il_expr_node*, il_constant*, unsigned) {
  subsystem_not_available("address constants");
}
PLACEHOLDER int fold_expression_to_constant(il_expr_node*, il_constant*, unsigned) {
  subsystem_not_available("folding of expressions to constants");
}
PLACEHOLDER expr_list_element* expand_deferred_init_list_part(expr_list_element*) {
  subsystem_not_available("deferred parts of braced initializers");
}
PLACEHOLDER void clear_conversion_info(conversion_info*) {
  subsystem_not_available("conversion tests");
}
PLACEHOLDER int standard_conversion_possible(il_type*, const il_expr_node*, const il_constant*, il_type*, int,
                                             int, conversion_info*) {
  subsystem_not_available("conversion tests");
}
PLACEHOLDER int pointer_conversion_possible(conversion_info*, il_type*, const il_expr_node*, const il_constant*,
                                            il_type*, int, int, int) {
  subsystem_not_available("pointer conversion tests");
}
PLACEHOLDER int check_narrowing_conversion(const il_constant*, il_type*, il_type*, int*) {
  subsystem_not_available("narrowing tests");
}
PLACEHOLDER int check_call_return_type(il_type*, const source_position*, unsigned) {
  subsystem_not_available("return types of calls");
}
PLACEHOLDER void process_aggregate_initializer(initializer_result*, expr_list_element*, il_type*,
                                               void*, bool) {
  subsystem_not_available("aggregate initializers");
}
