#include "cfe/decl/implicit_member_defs.h"

#include "cfe/class/implicit_members.h"
#include "cfe/decl/ctor_initializers.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_decls.h"
#include "cfe/operand/expr_context.h"
#include "com/driver/not_built.h"

void define_implicit_member(il_routine* r) {
  if (!r || !(r->routine_flags[12] & (rf12_implicitly_declared | rf12_defaulted)) ||
      (r->routine_flags[12] & rf12_deleted) || (r->routine_flags[17] & rf17_trivial))
    return;
  if (r->routine_flags[17] & rf17_defined_implicitly) return;
  r->routine_flags[17] |= rf17_defined_implicitly;
  if (r->special_kind == sfk_constructor && is_default_constructor_routine(r)) {
    // What the constructor initializes is checked once (368 for the
    // members it cannot initialize).
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    scan_ctor_initializers(r, false);
    pop_expr_context();
  }
  if (!fe_settings.no_code_generation) subsystem_not_available("implicit member function definitions");
}
