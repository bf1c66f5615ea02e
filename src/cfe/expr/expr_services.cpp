// The C++ services of the expression parser that name scanning calls come
// with the C++ expression forms; a run that reaches one stops with a clear
// message.
#include "cfe/expr/expr_services.h"

#include "cfe/expr/expr_entry.h"
#include "cfe/expr/type_operators.h"
#include "com/driver/not_built.h"

void scan_expression_argument(il_type* expected_type, il_constant* result) {
  scan_template_argument_constant(result, expected_type);
}
void scan_address_argument(il_type* param_type, il_constant* result) {
  scan_template_argument_constant(result, nullptr, param_type);
}
il_expr_node* scan_template_expression_operand(int) {
  subsystem_not_available("expression template arguments");
}
il_type* scan_decltype_specifier() { return scan_decltype(); }
