/*
 * Both entry points do nothing but report their subsystem as not available.
 */
#include "cfe/decl/pending_expr_services.h"

#include "com/driver/not_built.h"

il_label* lookup_or_declare_label(int) { subsystem_not_available("labels"); }

il_statement* scan_compound_statement(bool, bool, bool, bool) {
  subsystem_not_available("statements");
}
