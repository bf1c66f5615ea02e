// Initializers of declarations.
#include "cfe/decl/initializers.h"

#include "com/driver/not_built.h"

void scan_declaration_initializer(decl_parse_state* state, const source_position* position, int context_code,
                                  bool parenthesized, bool* incomplete_type) {
  (void)state;
  (void)position;
  (void)context_code;
  (void)parenthesized;
  (void)incomplete_type;
  subsystem_not_available("initializers");
}

il_statement* attach_variable_dynamic_init(il_variable*, il_dynamic_init*, const source_position*) {
  subsystem_not_available("initializers");
}
