// Weak placeholders while the expression parser that provides these services
// is not built: a run that reaches one stops with a clear message. The
// owner's definitions replace them.
#include "cfe/expr/expr_services.h"

#include "com/driver/not_built.h"

[[gnu::weak]] void scan_expression_argument(il_type*, il_constant*) {
  subsystem_not_available("expression template arguments");
}
[[gnu::weak]] il_expr_node* scan_template_expression_operand(int) {
  subsystem_not_available("expression template arguments");
}
[[gnu::weak]] int is_declaration_ahead(int) { subsystem_not_available("type-id disambiguation"); }
[[gnu::weak]] il_type* scan_decltype_specifier() { subsystem_not_available("decltype specifiers"); }
