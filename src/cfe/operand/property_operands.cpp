/*
 * Turns reads, assignments, compound assignments and increments of a property operand into calls
 * of its accessor functions. The operand carries the object in node, the property's symbol and the
 * index arguments gathered so far in list; no accessor is called until a read or write is asked
 * for, so indexes must be added before that. Gets and puts share call_accessor, which finds the
 * accessor by name, binds it to the object and consumes the index list. A compound assignment
 * needs both calls and therefore duplicates the operand before it reads.
 */
#include "cfe/operand/property_operands.h"

#include <cstring>

#include "cfe/class/access_control.h"
#include "cfe/class/base_lookup.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/binary_operators.h"
#include "cfe/expr/member_access.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/duplicate_operand.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/types.h"

namespace {

il_field* property_field(const operand* o) { return static_cast<il_field*>(o->symbol->data); }

void error_result(operand* result, const source_position& pos) {
  make_error_operand(result);
  result->position = pos;
}

// The accessor's call through the object, with the index arguments and,
// for a put, the value last. The property's list is consumed.
bool call_accessor(operand* property, operand* value, operand* result) {
  source_position pos = property->position;
  // The list is detached before anything can fail: from here this function owns the elements, and
  // a caller must not free them again. The operand keeps just the head, so the tail is found by
  // walking.
  expr_list arguments{property->list, property->list};
  property->list = nullptr;
  while (arguments.last && arguments.last->next) arguments.last = arguments.last->next;
  fe_symbol* accessor = find_property_accessor(property->symbol, value != nullptr, expr_errors_permitted(), &pos);
  operand object;
  make_operand_from_node(&object, property->node);
  bool arrow = is_pointer_type(property->node->type);
  if (!accessor || !convert_object_to_member_class(&object, member_class_of_symbol(accessor), arrow, &pos)) {
    free_expr_list_and_clear(&arguments);
    error_result(result, pos);
    return false;
  }
  // The value follows the indexes: p[i][j] = v passes i, j, v.
  if (value) list_add(&arguments, make_operand_element(value), false);
  operand callee;
  // An overload set even for a single function, since the lookup may also answer an overloaded
  // function or a template.
  make_overload_set_operand(nullptr, &callee, accessor);
  callee.flags |= of_member_through_object;
  callee.position = callee.name_position = pos;
  bool ok = call_bound_member(&callee, &object, &arguments, &pos, result);
  result->position = pos;
  if (ok) add_operand_flags(0x02, result);
  return ok;
}

// A second property operand naming the same object and indexes: each of
// them with side effects is saved in a temporary once; the saving
// expressions, to be evaluated first, are added to *side_effects.
void duplicate_property(operand* property, operand* copy, il_expr_node** side_effects) {
  // When duplicate_operand reports no change, both copies stand as they are. Otherwise, for an
  // expression such as f(), the first copy sets the temporary and moves to *side_effects, while
  // source and destination both end up reading the temporary.
  auto saved_once = [&](operand* source, operand* destination) {
    bool changed = false;
    duplicate_operand(source, destination, 0, &changed);
    if (!changed || source->kind != ok_expression) return;
    // The source now initializes the temporary; its second copy reads it.
    operand again;
    duplicate_operand(source, &again, 0, &changed);
    il_expr_node* init = source->node;
    // Only the saving matters here, so an indirection on top of it is dropped.
    if (is_operation(init, eok_indirect)) init = first_operand(init);
    *side_effects = make_comma_or_single(*side_effects, init);
    *source = again;
  };
  *copy = *property;
  // The object goes before the indexes, which follow left to right; the saving expressions are
  // chained in that order.
  operand object;
  make_operand_from_node(&object, property->node);
  operand object_copy;
  saved_once(&object, &object_copy);
  property->node = operand_to_expr_node(&object);
  copy->node = operand_to_expr_node(&object_copy);
  // The structure copy above shares the list head. The copy gets elements of its own because each
  // accessor call consumes its list.
  expr_list indexes{};
  for (expr_list_element* e = property->list; e; e = e->next) {
    operand index_copy;
    saved_once(element_operand(e), &index_copy);
    list_add(&indexes, make_operand_element(&index_copy), false);
  }
  copy->list = indexes.first;
}

// The assignment's result after the saved object and indexes.
void wrap_in_side_effects(il_expr_node* side_effects, operand* result) {
  if (!side_effects || result->kind == ok_error) return;
  source_position pos = result->position;
  il_expr_node* call = operand_to_expr_node(result);
  // The comma expression yields the call's value; rebuilding the operand loses its position and
  // flag, so both are set again.
  make_operand_from_node(result, make_comma_node(side_effects, call));
  result->position = pos;
  add_operand_flags(0x02, result);
}

}  // namespace

void make_property_operand(operand* object, il_field* field, operand* result) {
  // Saved first, so the attributes and uses survive even if result is the same operand as object.
  operand saved = *object;
  il_expr_node* node = operand_to_expr_node(object);
  node->next = nullptr;
  init_operand(result, ok_property);
  result->type = field->type;
  result->category = vc_glvalue;
  result->symbol = field->header.symbol;
  result->node = node;
  result->list = nullptr;
  copy_operand_attributes_and_uses(result, &saved);
  result->flags &= static_cast<uint8_t>(~of_identifier);
  result->nonconstant |= saved.nonconstant;
}

// Answers the get or put function named by the property, or null. A member of the class itself
// hides one from a base. With report set, a missing accessor name and a name that leads to no
// function get different errors.
fe_symbol* find_property_accessor(fe_symbol* property, bool put, bool report, const source_position* pos) {
  auto* field = static_cast<il_field*>(property->data);
  const char* name = field->property ? static_cast<const char*>(field->property->kind_words[put ? 1 : 0]) : nullptr;
  if (!name) {
    if (report) error_at(put ? 912 : 910, pos);
    return nullptr;
  }
  bool failed = false;
  il_type* cls = member_class_of_symbol(property);
  identifier_entry* id = intern_identifier(name, std::strlen(name));
  fe_symbol* found = nullptr;
  if (name_list_header* names = cls ? class_member_names(cls) : nullptr)
    for (fe_symbol* s = find_symbol_in_scope_table(names, id); s && !found; s = s->next_same_name)
      if (s->identifier == id) found = s;
  if (!found && cls) found = find_member_through_bases(cls, id, pos, &failed);
  fe_symbol* target = found ? symbol_target(found) : nullptr;
  if (target && (target->kind == sk_member_function || target->kind == sk_overloaded_function ||
                 target->kind == sk_function_template))
    return target;
  // A base lookup that set failed gets no second error here.
  if (report && !failed) error_at_str(put ? 913 : 911, pos, name);
  return nullptr;
}

void read_property_operand(operand* o) {
  source_position pos = o->position;
  // A separate result, because call_accessor still reads the property while it builds the call.
  operand result;
  if (call_accessor(o, nullptr, &result)) {
    // A property read is never a constant.
    if (must_be_constant()) {
      expr_error_at(28, &pos);
      error_result(&result, pos);
    } else if (report_nonconstant_operation(&pos, 28)) {
      error_result(&result, pos);
    }
  }
  *o = result;
}

void assign_property(operand* property, operand* value, operand* result) {
  if (operand_is_error(value)) {
    free_expr_list(property->list);
    property->list = nullptr;
    return error_result(result, property->position);
  }
  call_accessor(property, value, result);
}

// With side effects in object and index, a()->p[i++] += 2 becomes: save a() and i++ in
// temporaries, then put(index, get(index) + 2) on the saved object.
void property_compound_assignment(operand* property, token_kind op, const source_position* op_pos,
                                  operand* value, operand* result) {
  source_position pos = property->position;
  if (operand_is_error(value)) {
    free_expr_list(property->list);
    property->list = nullptr;
    return error_result(result, pos);
  }
  il_expr_node* side_effects = nullptr;
  operand target;
  duplicate_property(property, &target, &side_effects);
  read_property_operand(property);
  if (property->kind == ok_error) {
    // The read has consumed the property's own list; the duplicate's is still unused and has to be
    // freed on this path.
    free_expr_list(target.list);
    return error_result(result, pos);
  }
  operand combined;
  apply_binary_operator(op, op_pos, property, value, &combined);
  if (combined.kind == ok_error) {
    free_expr_list(target.list);
    return error_result(result, pos);
  }
  call_accessor(&target, &combined, result);
  // Wrapped last, so the temporaries are set before either accessor runs: the get call sits inside
  // the put's value argument.
  wrap_in_side_effects(side_effects, result);
  result->position = pos;
}

void increment_property(operand* property, bool is_increment, const source_position* op_pos, operand* result) {
  operand one;
  make_int_constant_operand(&one, 1);
  one.position = *op_pos;
  property_compound_assignment(property, is_increment ? tok_plus : tok_minus, op_pos, &one, result);
}

bool property_takes_index(const operand* property) {
  return property->type && is_array_type(property->type);
}

// Each index peels one array level off the type: int[3][4] becomes int[4], then int, at which
// point property_takes_index answers false.
void add_property_index(operand* property, operand* index) {
  expr_list indexes{property->list, property->list};
  while (indexes.last && indexes.last->next) indexes.last = indexes.last->next;
  list_add(&indexes, make_operand_element(index), false);
  property->list = indexes.first;
  property->type = array_element_type(property->type);
}
