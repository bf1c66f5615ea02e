/*
 * Turns an operand into a union value by building the list { .member = operand } and running it
 * through the ordinary aggregate initializer code. Lookup and construction are separate steps: the
 * second takes whichever member its caller picked, and that member needs a named symbol because
 * the designator holds its identifier. The result replaces the operand in place.
 */
#include "cfe/operand/union_casts.h"

#include "cfe/decl/initializer_walk.h"
#include "cfe/expr/braced_init.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

il_field* find_union_member_for_cast(il_type* union_type, const operand* o) {
  il_type* u = skip_typerefs(union_type);
  il_type* source = rvalue_type(o->type);
  for (il_field* f = u->class_part.first_field; f; f = f->next) {
    if (!f->header.symbol || !f->header.symbol->identifier) continue;
    if (same_types_for_operands(rvalue_type(f->type), source)) return f;
  }
  return nullptr;
}

void make_union_from_member(il_type* union_type, il_field* member, operand* o) {
  // Saved before the operand is overwritten, then put back on it whatever the outcome.
  source_position pos = o->position;
  // { .member = operand }, walked as the initializer of a union object.
  expr_list_element* list = alloc_list_element(elk_braced_list);
  list->open_brace = list->close_brace = pos;
  expr_list_element* designator = alloc_list_element(elk_designator);
  designator->designator[0] = dsg_field;
  designator->designator[1] = reinterpret_cast<uintptr_t>(member->header.symbol->identifier);
  designator->designator_position = pos;
  list->nested = designator;
  designator->next = make_operand_element(o);
  initializer_result r;
  init_initializer_result(&r);
  process_aggregate_initializer(&r, list, union_type, nullptr, true);
  // No failure flag but neither constant nor record is an error too. When both are present the
  // record decides, giving a temporary.
  if ((r.output_flags & iro_failed) || (!r.constant && !r.dynamic_init)) {
    set_error_operand(o);
  } else if (r.constant && !r.dynamic_init) {
    make_constant_operand(o, r.constant);
  } else {
    make_expression_operand(o, make_temp_init_node(union_type, r.dynamic_init, false, false));
  }
  o->position = pos;
}
