#include "cfe/operand/temporaries.h"

#include "cfe/class/access_control.h"
#include "cfe/class/implicit_members.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/lex/tokens.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/names/use_marking.h"
#include "cfe/types/types.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/pending_services.h"
#include "com/driver/not_built.h"

// Flag of a record made in a context that asks for marking.
constexpr uint8_t dif_made_in_context = 0x01;

il_dynamic_init* make_dynamic_init_in_context(dynamic_init_kind kind) {
  il_dynamic_init* d = make_dynamic_init(kind);
  if (curr_expr_context && curr_expr_context->potentially_evaluated)
    d->init_flags[0] |= dif_made_in_context;
  return d;
}

il_dynamic_init* make_expression_dynamic_init(il_expr_node* node) {
  il_dynamic_init* d = make_dynamic_init_in_context(dik_expression);
  set_dynamic_init_expr(d, node);
  return d;
}

il_expr_node* make_temp_init_node(il_type* type, il_dynamic_init* record, bool lvalue,
                                  bool bound_to_reference) {
  il_expr_node* node = make_expr_node(enk_temp_init);
  node->type = lvalue ? type : rvalue_type(type);
  if (lvalue) node->expr_flags |= ef_is_lvalue;
  node->dynamic_init = record;
  if (bound_to_reference) record->init_flags[1] |= 0x01;
  register_temporary(node);
  return node;
}

void register_temporary(il_expr_node* node) {
  // A class temporary is destroyed at the end of its full expression (or
  // with the reference bound to it): its record names the destructor, which
  // must be callable where the temporary is made.
  il_dynamic_init* d = node->dynamic_init;
  if (!op_cplusplus() || !d || d->routine) return;
  if (!context_potentially_evaluated()) return;
  // An array temporary (the elements of a std::initializer_list) is
  // destroyed element by element with its class's destructor.
  il_type* cls = skip_typerefs(node->type);
  while (cls && cls->kind == tk_array) cls = skip_typerefs(cls->array.element_type);
  if (!cls || !is_class_type(cls) || is_incomplete_type(cls) || !class_needs_destruction(cls)) return;
  fe_symbol* dtor = class_destructor(cls);
  if (!dtor) subsystem_not_available("implicitly declared destructors");
  const source_position* pos = &current_token.position;
  report_deleted_function_use(dtor, pos);
  check_member_access(cls, cls, dtor, pos);
  mark_symbol_use(context_potentially_evaluated(), dtor, pos, 0x04);
  d->routine = symbol_routine(dtor);
  define_implicit_member_for_use(d->routine);
}

bool operand_temp_init_node(const operand* o, il_expr_node** out) {
  if (o->kind != ok_expression || !o->node || o->node->kind != enk_temp_init) return false;
  if (out) *out = o->node;
  return true;
}

il_expr_node* full_expression_done(il_expr_node* node) {
  // Contexts push object lifetimes only for C++ temporaries (not built), so a
  // full expression carries nothing more than its node.
  return node;
}

void full_initializer_done(il_dynamic_init*) {}

void clear_context_temporaries() {}

void discard_context_temporaries() {}
