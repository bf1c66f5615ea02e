#include "cfe/operand/transparent_unions.h"

#include "cfe/il/il_decls.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/union_casts.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

il_type* pointee_of(il_type* t) {
  il_type* s = skip_typerefs(t);
  return s && s->kind == tk_pointer ? s->pointer.pointee : nullptr;
}

enum class pointer_fit { none, quiet, drops_qualifiers };

// How a pointer argument converts to a pointer member: the targets must be
// compatible or one of them void; quietly when the member's target keeps
// every qualifier of the argument's.
pointer_fit pointer_member_fit(il_type* source, il_type* member) {
  il_type* from = pointee_of(source);
  il_type* to = pointee_of(member);
  if (!from || !to) return pointer_fit::none;
  if (!is_void_type(from) && !is_void_type(to) && !types_are_compatible(from, to, tcf_ignore_qualifiers))
    return pointer_fit::none;
  uint8_t dropped = get_type_qualifiers(from, 1) & ~get_type_qualifiers(to, 1);
  return dropped ? pointer_fit::drops_qualifiers : pointer_fit::quiet;
}

}  // namespace

il_field* find_transparent_union_member(il_type* union_type, const operand* argument) {
  il_type* u = skip_typerefs(union_type);
  if (!u || u->kind != tk_union) return nullptr;
  il_type* source = rvalue_type(argument->type);
  il_field* marginal = nullptr;
  for (il_field* f = u->class_part.first_field; f; f = f->next) {
    // Only a named member can be initialized through a designator.
    if (!f->header.symbol || !f->header.symbol->identifier) continue;
    if (types_are_compatible(rvalue_type(f->type), source, tcf_ignore_qualifiers)) return f;
    if (!is_pointer_type(f->type)) continue;
    if (operand_is_null_pointer_constant(argument)) return f;
    pointer_fit fit = pointer_member_fit(source, f->type);
    if (fit == pointer_fit::quiet) return f;
    if (fit == pointer_fit::drops_qualifiers && !marginal) marginal = f;
  }
  // Converted with the usual diagnostic about the qualifiers it drops.
  return marginal;
}

bool convert_transparent_union_argument(operand* o, il_type* union_type) {
  if (operand_is_error(o)) return false;
  apply_operand_conversions(o, 0);
  if (operand_is_error(o)) return false;
  il_field* member = find_transparent_union_member(union_type, o);
  if (!member) return false;
  implicit_convert_operand(o, member->type, 168, 0);
  if (operand_is_error(o)) return true;
  make_union_from_member(union_type, member, o);
  return true;
}
