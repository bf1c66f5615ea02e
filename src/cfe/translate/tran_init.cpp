#include "cfe/translate/tran_init.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

bool is_scalar_like(TY* t) { return t && (t->kind == KIND_SCALAR || t->kind == KIND_POINTER); }

}  // namespace

ND* stmk_init_tree(il_type* type, il_dynamic_init* init, ND* lvalue) {
  switch (init->init_kind) {
    case dik_none: return Static_Noop();
    case dik_constant:
      return aggregate_init(type, static_cast<il_constant*>(init->value), lvalue, true);
    case dik_expression: {
      ND* value = tran_expr(static_cast<il_expr_node*>(init->value), TE_VALUE);
      return value ? make_assignment(lvalue, value, false) : nullptr;
    }
    case dik_nonconstant_aggregate:
      return aggregate_init(type, static_cast<il_constant*>(init->value), lvalue, false);
    default:
      Internal_Error("dik_%1d in stmk_init", static_cast<int>(init->init_kind));
  }
}

ND* aggregate_init(il_type* type, il_constant* c, ND* lvalue, bool) {
  TY* t = tran_type(type);
  if (!c) {
    if (is_scalar_like(t)) return make_assignment(lvalue, Promote_Type(Make_Zero_Const_Node(BETYPE_I4), t), false);
    subsystem_not_available("initialisation of local aggregates");
  }
  switch (c->kind) {
    case ck_integer:
    case ck_float:
    case ck_address:
    case ck_ptr_to_member:
    case ck_vector: {
      ND* value = tran_expr(make_constant_node(c), TE_VALUE);
      return value ? make_assignment(lvalue, value, false) : nullptr;
    }
    case ck_dynamic_init: return stmk_init_tree(type, c->dynamic_init, lvalue);
    default:
      // Strings, aggregates, images and clears.
      subsystem_not_available("initialisation of local aggregates");
  }
}
