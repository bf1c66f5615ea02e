/*
 * Builds the small pieces of IL that lowering needs: temporaries, calls, casts, constants, blocks,
 * and tests on types and routines. Temporaries depend on shared state: lowered_function_scope
 * decides whether a new variable becomes an automatic of that routine or a static of the file, and
 * a second flag makes the file-level ones thread-local. Both must therefore be set before a
 * temporary is requested. The expression and statement helpers link the nodes they are given
 * through their next fields rather than copying them, so callers hand over lists and go on with
 * the returned head.
 */
#include "cfe/lower/lower_helpers.h"

#include "cfe/class/implicit_members.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// Null while code outside a routine is lowered. When set, its associated_entity must be the
// routine, since adopt_as_temporary casts it to one.
il_scope* lowered_function_scope;

namespace {
// While a thread-local variable's initialization is lowered outside
// routines: its temporaries are the thread's own, as the variable is (two
// threads initializing theirs at once must not share them).
bool temporaries_thread_local;
}  // namespace

// Answers the previous setting so that a caller can restore it afterwards. It affects only
// temporaries adopted while lowered_function_scope is null.
bool make_temporaries_thread_local(bool on) {
  const bool was = temporaries_thread_local;
  temporaries_thread_local = on;
  return was;
}

void not_lowered(const std::string& what) {
  const std::string text = "the lowering of " + what;
  subsystem_not_available(text.c_str());
}

il_type* lowered_char_type() { return get_integer_type(ik_char); }
il_type* lowered_char_pointer_type() { return make_pointer_type(lowered_char_type()); }
il_type* lowered_void_pointer_type() { return make_pointer_type(get_void_type()); }
il_type* lowered_size_type() { return get_integer_type(static_cast<integer_kind>(TARG_SIZE_T_INT_KIND)); }
il_type* lowered_int_type() { return get_integer_type(ik_int); }

namespace {

// No scope is set here: adopt_as_temporary takes a variable with a parent scope as already placed.
il_variable* make_unnamed_variable(storage_class sc, il_type* type) {
  il_variable* v = make_variable(sc);
  v->type = type;
  v->variable_flags[3] |= vf3_made_by_compiler;
  v->header.flags4 |= ehf4_set_but_not_used_suppressed | ehf4_declared_not_referenced_suppressed;
  return v;
}

}  // namespace

namespace {

void list_in_file_scope(il_variable* v) {
  il_scope* file = file_scope_il_scope;
  v->sclass = sc_static;
  v->header.parent_scope = file;
  v->variable_flags[6] |= vf6_defined;
  // After the variables already listed, so that the data is written.
  il_variable** tail = &file->variables;
  while (*tail) tail = &(*tail)->next;
  *tail = v;
}

}  // namespace

// Gives a variable its home once. Adopting it again in the same scope does nothing, which keeps it
// from being linked twice into a variable list; adopting it from a different scope stops the run.
void adopt_as_temporary(il_variable* v) {
  il_scope* scope = lowered_function_scope;
  if (v->header.parent_scope) {
    if (v->header.parent_scope != (scope ? scope : file_scope_il_scope))
      not_lowered("an initialization lowered in two routines");
    return;
  }
  if (!scope) {
    list_in_file_scope(v);
    if (temporaries_thread_local) v->variable_flags[6] |= vf6_thread_local;
    return;
  }
  // Automatics go to the front of the scope's list, so the latest one made comes first, unlike the
  // file's list, which grows at its end.
  v->sclass = sc_auto;
  v->header.parent_scope = scope;
  v->header.enclosing_routine = static_cast<il_routine*>(scope->associated_entity);
  v->header.flags2 |= ehf2_is_local;
  v->next = scope->automatic_variables;
  scope->automatic_variables = v;
}

il_variable* make_temporary(il_type* type) {
  il_variable* v = make_unnamed_variable(sc_auto, type);
  adopt_as_temporary(v);
  return v;
}

// Static even while a routine is being lowered, and not affected by the thread-local setting.
il_variable* make_file_scope_temporary(il_type* type) {
  il_variable* v = make_unnamed_variable(sc_static, type);
  list_in_file_scope(v);
  return v;
}

// Changes the last node of `first` in place; either list may be null.
il_expr_node* chain_arguments(il_expr_node* first, il_expr_node* rest) {
  if (!first) return rest;
  il_expr_node* last = first;
  while (last->next) last = last->next;
  last->next = rest;
  return first;
}

// The callee is the first operand and the arguments follow it through next, so `arguments` must be
// the head of a finished list, or null. The routine is also marked called and referenced.
il_expr_node* make_routine_call(il_routine* routine, il_expr_node* arguments) {
  il_expr_node* callee = make_routine_lvalue_node(routine);
  callee->next = arguments;
  routine->routine_flags[2] |= rf2_called;
  routine->header.flags1 |= ehf1_referenced;
  il_type* type = skip_typerefs(routine->type);
  il_type* result = type && type->kind == tk_routine ? type->routine.return_type : get_void_type();
  // A reference result is the address of its object.
  if (is_reference_type(result)) result = make_pointer_type(pointed_to_type(result));
  return make_operation_node(eok_call, rvalue_type(result), callee);
}

il_expr_node* cast_to(il_expr_node* expr, il_type* type) { return cast_expr_if_needed(expr, type); }

il_expr_node* make_size_constant(uint64_t value) {
  // The value is passed as low and high halves: 0x100000002 becomes 2 and 1.
  return make_integer_constant_node(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32),
                                    static_cast<integer_kind>(TARG_SIZE_T_INT_KIND));
}

// The offset counts bytes, hence the addition on a char pointer. For offset 8 the result is
// *(type*)((char*)pointer + 8); for offset 0 no addition is made, only the cast and the
// indirection.
il_expr_node* object_at_offset(il_expr_node* pointer, uint64_t offset, il_type* type) {
  il_expr_node* p = pointer;
  if (offset != 0) {
    il_expr_node* bytes = cast_to(p, lowered_char_pointer_type());
    bytes->next = make_int_constant_node(static_cast<int32_t>(offset), ik_int);
    p = make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes);
  }
  return make_indirection_node(cast_to(p, make_pointer_type(type)));
}

il_statement* make_call_statement(il_routine* routine, il_expr_node* arguments) {
  return make_expr_statement(make_routine_call(routine, arguments));
}

il_statement* make_block(il_statement* first) {
  il_statement* b = make_statement(stmk_block);
  b->block_part.first = first;
  if (first) b->position = first->position;
  return b;
}

il_statement* make_if_statement(il_expr_node* condition, il_statement* then_part) {
  il_statement* s = make_statement(stmk_if);
  s->expression = condition;
  s->if_part.then_statement = then_part;
  if (then_part) s->position = then_part->position;
  return s;
}

il_statement* last_of(il_statement* list) {
  while (list && list->next) list = list->next;
  return list;
}

// The head changes when `list` is null, so the caller must keep the answer.
il_statement* append_statements(il_statement* list, il_statement* more) {
  if (!list) return more;
  last_of(list)->next = more;
  return list;
}

// Makes `before` run ahead of the statement without touching whatever points at it: the contents
// move to a new node, and the old node becomes a block holding `before` and then the moved
// statement. After this, `statement` denotes the block.
void prefix_statement(il_statement* statement, il_statement* before) {
  if (!before) return;
  il_statement* moved = make_statement(stmk_empty);
  il_statement* next = statement->next;
  *moved = *statement;
  // The copy also took the link to the following statement, which belongs to the block; left in
  // place, the following statements would be reached from inside the block too.
  moved->next = nullptr;
  il_statement* first = append_statements(before, moved);
  const uint32_t position = statement->position;
  set_statement_kind_part(stmk_block, statement);
  statement->expression = nullptr;
  statement->attributes = nullptr;
  statement->block_part.first = first;
  statement->position = position;
  statement->next = next;
}

// The node keeps its address, position and successor, so the surrounding list stays intact. A null
// `by` leaves an empty block.
void replace_statement(il_statement* statement, il_statement* by) {
  il_statement* next = statement->next;
  const uint32_t position = statement->position;
  set_statement_kind_part(stmk_block, statement);
  statement->expression = nullptr;
  statement->attributes = nullptr;
  statement->block_part.first = by;
  statement->position = position;
  statement->next = next;
}

bool type_needs_destruction(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  // An array is judged by its innermost element: for T[2][3] the answer is that for T, and for
  // int[4] it is false.
  if (t && t->kind == tk_array) t = skip_typerefs(array_innermost_element_type(t));
  return t && is_class_type(t) && class_needs_destruction(t);
}

bool type_needs_construction(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_array) t = skip_typerefs(array_innermost_element_type(t));
  // Broader than the destruction test: a class that merely has constructors counts too.
  return t && is_class_type(t) && (class_needs_construction(t) || class_has_constructors(t));
}

// The order of the tests matters: static linkage rules a routine out first, and inline is tested
// before specialization, so an inline explicit specialization still answers true.
bool routine_defined_in_every_unit(const il_routine* r) {
  if (r->sclass == sc_static) return false;
  if (r->routine_flags[1] & rf1_inline) return true;
  // An explicit specialization is defined once, as any function.
  if (r->routine_flags[6] & (rf6_explicit_specialization | rf6_member_specialized)) return false;
  if (r->routine_flags[6] & rf6_template_instance) return true;
  // A member without the instance flag still counts when its class was made from a template.
  const il_scope* s = entity_is_class_member(&r->header) ? r->header.parent_scope : nullptr;
  return s && s->kind == sck_class_struct_union &&
         class_made_from_template(static_cast<const il_type*>(s->associated_entity));
}
