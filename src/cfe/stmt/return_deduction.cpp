/*
 * Gives a function declared with a placeholder return type the type its return statements yield.
 * The state lives in current_body: begin_return_type_deduction must store the placeholder there
 * before any return is read, and finish_return_type_deduction covers a body that settled nothing.
 * In between, value returns, void returns and refused braced lists all end in
 * record_deduced_return_type, which stores the first result and compares later ones with it. Code
 * that uses a routine asks separately whether its type is still open and may have its definition
 * made to find out.
 */
#include "cfe/stmt/return_deduction.h"

#include "cfe/decl/function_declarators.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/type_operators.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/auto_deduction.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

// The placeholder inside t (below pointers, references and qualifiers).
const il_type* placeholder_in(const il_type* t) {
  // Each round strips typedef layers and one pointer level, so "auto **" takes two steps down.
  // Another kind of type ends the search, and so does nesting beyond 256 levels, which counts as
  // holding no placeholder.
  for (int guard = 0; t && guard < 256; ++guard) {
    const il_type* s = skip_typerefs(t);
    if (!s) return nullptr;
    if (is_auto_placeholder_type(s)) return s;
    if (s->kind != tk_pointer) return nullptr;
    t = s->pointer.pointee;
  }
  return nullptr;
}

// Both placeholders are template parameter types; depth 1 marks decltype(auto).
bool is_decltype_auto(const il_type* placeholder) {
  return placeholder && placeholder->template_param.param_supplement->depth == 1;
}

// The routine type whose return type the body deduces, private to it.
il_type* editable_routine_type(il_routine* r) {
  il_type* t = r->type ? make_routine_type_editable(&r->type) : nullptr;
  return t && t->kind == tk_routine ? t : nullptr;
}

// The routine's type and current_body change together, so that uses of the routine and later
// returns of this body see the same type.
void set_return_type(il_type* type) {
  if (il_type* rt = editable_routine_type(current_body.routine)) rt->routine.return_type = type;
  current_body.return_type = type;
}

// The first deduction settles the type: the routine's return type becomes
// it, behind a layer that still matches the placeholder it was declared
// with. Later ones must give the same type (2706).
il_type* record_deduced_return_type(il_type* type, const source_position* position) {
  if (current_body.return_type_deduced) {
    il_type* previous = current_body.return_type;
    // An error on either side was reported before, so the disagreement stays quiet.
    if (is_error_type(previous) || is_error_type(type)) return previous;
    if (types_are_equivalent(skip_typerefs(type), skip_typerefs(previous), 0) ||
        (is_void_type(type) && is_void_type(previous)))
      return previous;
    error_at_type_type(2706, position, type, skip_typerefs(previous));
    // With the error type stored, a third return takes the quiet path above and 2706 is not
    // repeated.
    set_return_type(get_error_type());
    return current_body.return_type;
  }
  // Set before the checks, so that a failed first return also counts as settled and the end of the
  // body does not deduce void.
  current_body.return_type_deduced = true;
  if (!is_error_type(type)) type = check_function_return_type(type, nullptr, position);
  if (is_error_type(type)) {
    set_return_type(get_error_type());
    return current_body.return_type;
  }
  il_type* layer = make_type(tk_typeref);
  layer->typeref.referenced_type = type;
  layer->typeref.typedef_flags |= is_decltype_auto(placeholder_in(current_body.deduced_placeholder))
                                      ? tdf_decltype_auto_deduced
                                      : tdf_auto_deduced;
  layer->alignment = type_alignment(type);
  set_return_type(layer);
  return layer;
}

}  // namespace

bool holds_return_placeholder(const il_type* t) { return placeholder_in(t) != nullptr; }

// Turns false once a type is recorded, because the search looks through the deduced layer to the
// real type.
bool return_type_undeduced(const il_routine* r) {
  const il_type* t = r ? skip_typerefs(r->type) : nullptr;
  return t && t->kind == tk_routine && holds_return_placeholder(t->routine.return_type);
}

il_type* begin_return_type_deduction(il_routine* r, il_type* return_type) {
  if (!r || !return_type || !holds_return_placeholder(return_type)) return return_type;
  current_body.deduced_placeholder = return_type;
  current_body.return_type_deduced = false;
  return nullptr;
}

bool body_deduces_return_type() { return current_body.deduced_placeholder != nullptr; }

il_type* deduce_return_type_from_operand(operand* o, const source_position* position) {
  il_type* placeholder = current_body.deduced_placeholder;
  if (operand_is_error(o)) return record_deduced_return_type(get_error_type(), position);
  if (is_decltype_auto(placeholder_in(placeholder))) {
    // The placeholder stands alone (2701 otherwise, where it was declared).
    operand unconverted = *o;
    il_type* type = decltype_of_operand(&unconverted);
    if (is_void_type(type) && !is_error_type(type)) {
      deduce_void_return_type(position);
      return current_body.return_type;
    }
    if (is_error_type(type)) error_at(2704, position);
    return record_deduced_return_type(type, position);
  }
  // A class lvalue stays one here, which lets the caller still move a returned local out.
  apply_operand_conversions(o, aoc_keep_lvalue);
  if (operand_is_error(o)) return record_deduced_return_type(get_error_type(), position);
  if (is_void_type(o->type)) {
    deduce_void_return_type(position);
    return current_body.return_type;
  }
  il_type* value = nullptr;
  il_type* deduced = nullptr;
  if (!deduce_auto_type(o, placeholder, &value, &deduced)) {
    error_at(1602, position);
    deduced = get_error_type();
  }
  return record_deduced_return_type(deduced, position);
}

void refuse_braced_return_for_deduction(const source_position* position) {
  error_at(2525, position);
  // A type settled by an earlier return is kept.
  if (!current_body.return_type_deduced) record_deduced_return_type(get_error_type(), position);
}

void deduce_void_return_type(const source_position* position) {
  // For "auto *f() { return; }" the placeholder sits below a pointer, so 1602 is given and the
  // error type recorded.
  il_type* placeholder = current_body.deduced_placeholder;
  // Only "auto" and "decltype(auto)" themselves can stand for void.
  if (!is_auto_placeholder_type(skip_typerefs(placeholder))) {
    error_at(1602, position);
    record_deduced_return_type(get_error_type(), position);
    return;
  }
  record_deduced_return_type(get_void_type(), position);
}

void finish_return_type_deduction(const source_position* position) {
  if (!current_body.deduced_placeholder || current_body.return_type_deduced) return;
  deduce_void_return_type(position);
}

bool require_deduced_return_type(il_routine* r, const source_position* position) {
  if (!return_type_undeduced(r)) return true;
  // A template instance (or a member of a class template instance) learns
  // its type from its definition, made now.
  if (r != current_body.routine) make_definition_for_constant_evaluation(r);
  if (!return_type_undeduced(r)) return true;
  if (r->header.symbol)
    error_at_entity(2707, position, r->header.symbol);
  else
    error_at(2707, position);
  return false;
}

bool declared_with_placeholder_return(const il_type* routine_type) {
  const il_type* t = skip_typerefs(routine_type);
  if (!t || t->kind != tk_routine) return false;
  const il_type* r = t->routine.return_type;
  // The flags are read from the layer itself, before anything skips it.
  if (r && r->kind == tk_typeref && (r->typeref.typedef_flags & (tdf_auto_deduced | tdf_decltype_auto_deduced)))
    return true;
  return holds_return_placeholder(r);
}

// Works on the routine given and leaves current_body alone, unlike set_return_type.
void drop_return_type_deduction(il_routine* r) {
  if (il_type* t = editable_routine_type(r)) t->routine.return_type = get_error_type();
}
