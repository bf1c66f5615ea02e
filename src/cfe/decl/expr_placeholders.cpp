// Weak placeholders of expr_placeholders.h: the run stops with "not
// available yet" until the expression parser's definitions replace them.
#include "cfe/decl/expr_placeholders.h"

#include "com/driver/not_built.h"

[[gnu::weak]] void scan_initializer_element(expr_list_element*, il_type*, bool, unsigned, init_walk_state*) {
  subsystem_not_available("initializer elements");
}
[[gnu::weak]] void check_initializer_value_type(il_type*, fe_symbol*, il_constant*) {
  subsystem_not_available("initializer values");
}
[[gnu::weak]] void scan_auto_initializer(decl_parse_state*, bool) { subsystem_not_available("auto initializers"); }
