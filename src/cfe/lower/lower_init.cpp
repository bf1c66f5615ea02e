#include "cfe/lower/lower_init.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/operand/class_construction.h"
#include "cfe/lower/lower_code.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/types/types.h"

init_target target_for_variable(il_variable* variable) {
  init_target t;
  t.variable = variable;
  return t;
}

init_target target_through_pointer(il_variable* pointer) {
  init_target t;
  t.variable = pointer;
  t.through_pointer = true;
  return t;
}

il_type* designated_type(const init_target& t) {
  if (!t.path.empty()) {
    const path_step& last = t.path.back();
    return last.base ? last.base->base : last.field->type;
  }
  return t.through_pointer ? pointed_to_type(t.variable->type) : t.variable->type;
}

il_expr_node* designated_lvalue(const init_target& t) {
  il_expr_node* object = t.through_pointer ? make_indirection_node(make_variable_rvalue_node(t.variable))
                                           : make_variable_lvalue_node(t.variable);
  for (const path_step& step : t.path) {
    if (step.base)
      object = object_at_offset(make_address_of_node(object), step.base->base_offset, step.base->base);
    else
      object = make_field_access_node(object, step.field);
  }
  return object;
}

il_expr_node* designated_address(const init_target& t) {
  il_expr_node* object = designated_lvalue(t);
  il_type* type = skip_typerefs(object->type);
  if (type && type->kind == tk_array) {
    // The address of the first element.
    il_expr_node* p = make_address_of_node(object);
    return cast_to(p, make_pointer_type(array_innermost_element_type(type)));
  }
  return make_address_of_node(object);
}

uint64_t designated_element_count(const init_target& t) {
  il_type* type = skip_typerefs(designated_type(t));
  if (!type || type->kind != tk_array) return 0;
  return array_total_element_count(type);
}

namespace {

il_statement* assign(const init_target& t, il_expr_node* value) {
  il_expr_node* target = designated_lvalue(t);
  il_type* type = skip_typerefs(target->type);
  if (type && type->kind == tk_array) return make_block_copy_statement(target, value);
  return make_assignment_statement(target, value);
}

// A plain variable keeps its initialization statement: the translator
// knows constants, expressions and aggregates of C values.
il_statement* keep_init_statement(il_dynamic_init* init, il_variable* variable) {
  il_dynamic_init* copy = make_dynamic_init(init->init_kind);
  copy->variable = variable;
  copy->value = init->value;
  copy->init_flags[0] = init->init_flags[0];
  il_statement* s = make_statement(stmk_init);
  s->init = copy;
  return s;
}

il_statement* zero_fill(const init_target& t) {
  il_type* type = skip_typerefs(designated_type(t));
  if (type && is_scalar_type(type)) {
    il_expr_node* zero = cast_to(make_int_constant_node(0, ik_int), rvalue_type(designated_type(t)));
    return assign(t, zero);
  }
  il_routine* memset_routine = get_runtime_routine("memset", lowered_void_pointer_type(), false);
  il_expr_node* args = cast_to(make_address_of_node(designated_lvalue(t)), lowered_void_pointer_type());
  args->next = make_int_constant_node(0, ik_int);
  args->next->next = make_size_constant(type ? type->size : 0);
  return make_call_statement(memset_routine, args);
}

bool plain_variable(const init_target& t) { return t.path.empty() && !t.through_pointer; }

void note_cplusplus_element(il_dynamic_init* d, traversal_control* block) {
  if (d->routine || (d->init_kind != dik_constant && d->init_kind != dik_expression &&
                     d->init_kind != dik_nonconstant_aggregate && d->init_kind != dik_none))
    block->result = 1;
}

// Whether an element of the aggregate is constructed or destroyed.
bool aggregate_has_cplusplus_elements(il_constant* c) {
  traversal_control block;
  clear_traversal_control(&block);
  block.dynamic_init_pre_hook = note_cplusplus_element;
  traverse_constant(c, &block);
  return block.result != 0;
}

// The constant of a member: the value of a static copy of it.
il_expr_node* constant_value(il_constant* c, il_type* type) {
  il_type* s = skip_typerefs(type);
  if (s && (is_scalar_type(s) || s->kind == tk_vector)) return make_constant_node(c);
  il_variable* copy = make_file_scope_temporary(type);
  copy->init_kind = 1;
  copy->init_value = c;
  return make_variable_lvalue_node(copy);
}

// A copy or move of a class temporary into a complete object: the
// temporary's own initialization, carried out on the object (the copy is
// elided, as the common C++ ABI's compilers do).
il_dynamic_init* elided_copy_source(il_dynamic_init* init, const init_target& t, int variant) {
  if (variant != cdv_complete || designated_element_count(t) != 0) return nullptr;
  auto* ctor = static_cast<il_routine*>(init->value);
  il_expr_node* arg = init->ctor_args;
  if (!ctor || !arg || arg->next) return nullptr;
  while (arg->kind == enk_operation && (arg->operation.op == eok_reference || arg->operation.op == eok_lvadj ||
                                        arg->operation.op == eok_parens))
    arg = first_operand(arg);
  if (arg->kind != enk_temp_init || !arg->dynamic_init) return nullptr;
  il_type* cls = skip_typerefs(designated_type(t));
  if (!cls || !is_class_type(cls) || !classes_are_same(cls, skip_typerefs(arg->type))) return nullptr;
  // A constructor whose one parameter (after "this") is a reference to the
  // class copies or moves.
  il_type* type = skip_typerefs(ctor->type);
  il_routine_type_supplement* sup = type && type->kind == tk_routine ? type->routine.routine_supplement : nullptr;
  il_param_type* last = sup ? sup->first_param : nullptr;
  while (last && last->next) last = last->next;
  if (!last || !is_reference_type(last->type) || !classes_are_same(cls, skip_typerefs(pointed_to_type(last->type))))
    return nullptr;
  return arg->dynamic_init;
}

}  // namespace

il_statement* elided_initialization(il_expr_node* value, const init_target& t, int variant) {
  while (value->kind == enk_operation && value->operation.op == eok_parens) value = first_operand(value);
  il_type* cls = skip_typerefs(designated_type(t));
  if (!cls || !is_class_type(cls) || !classes_are_same(cls, skip_typerefs(value->type))) return nullptr;
  if (value->kind == enk_temp_init && value->dynamic_init) return lower_initialization(value->dynamic_init, t, variant);
  if (value->kind != enk_operation) return nullptr;
  il_expr_node* first = first_operand(value);
  if (value->operation.op == eok_comma) {
    il_statement* rest = elided_initialization(first->next, t, variant);
    if (!rest) return nullptr;
    first->next = nullptr;
    // One full expression when the initialization is one expression.
    if (rest->kind == stmk_expr && rest->expression && !rest->next) {
      rest->expression = make_comma_node(first, rest->expression);
      return rest;
    }
    return append_statements(make_expr_statement(first), rest);
  }
  if (value->operation.op == eok_question && !expr_is_glvalue(value)) {
    il_expr_node* second = first->next;
    il_expr_node* third = second ? second->next : nullptr;
    if (!third) return nullptr;
    il_statement* then_part = elided_initialization(second, t, variant);
    il_statement* else_part = elided_initialization(third, t, variant);
    if (!then_part && !else_part) return nullptr;
    if (!then_part || !else_part) not_lowered("conditional expressions of class objects of this form");
    first->next = nullptr;
    const auto single = [](il_statement* l) { return l->kind == stmk_expr && l->expression && !l->next; };
    if (single(then_part) && single(else_part)) {
      // c ? (construct one) : (construct other), in the full expression.
      first->next = then_part->expression;
      then_part->expression->next = else_part->expression;
      else_part->expression->next = nullptr;
      il_expr_node* choice = make_operation_node(eok_question, get_void_type(), first);
      note_conditional_operands(choice);
      return make_expr_statement(choice);
    }
    il_statement* choice = make_if_statement(first, make_block(then_part));
    choice->if_part.else_statement = make_block(else_part);
    return choice;
  }
  return nullptr;
}

il_statement* lower_initialization(il_dynamic_init* init, const init_target& t, int variant) {
  if (!init) return nullptr;
  switch (init->init_kind) {
    case dik_none:
      return nullptr;
    case dik_value_init:
      return zero_fill(t);
    case dik_constant:
      if (plain_variable(t)) return keep_init_statement(init, t.variable);
      return assign(t, constant_value(static_cast<il_constant*>(init->value), designated_type(t)));
    case dik_expression:
    case dik_bitwise_copy: {
      auto* value = static_cast<il_expr_node*>(init->value);
      if (!value) return nullptr;
      // A class temporary that initializes the object is the object (so
      // is one a comma expression or the arms of a conditional yield).
      if (value->kind == enk_temp_init && value->dynamic_init && is_class_type(value->type))
        return lower_initialization(value->dynamic_init, t, variant);
      if (il_statement* list = elided_initialization(value, t, variant)) return list;
      if (plain_variable(t) && init->init_kind == dik_expression) return keep_init_statement(init, t.variable);
      return assign(t, value);
    }
    case dik_constructor: {
      if (il_dynamic_init* source = elided_copy_source(init, t, variant))
        return lower_initialization(source, t, variant);
      il_statement* construct =
          construct_designated_object(init, designated_address(t), variant, designated_element_count(t), t.vtt);
      // Value-initialization by an implicit constructor zeroes the object first.
      if (init->ctor_flags & ctf_zero_first) return append_statements(zero_fill(t), construct);
      return construct;
    }
    case dik_nonconstant_aggregate:
      if (aggregate_has_cplusplus_elements(static_cast<il_constant*>(init->value)))
        not_lowered("aggregate initializers with constructor calls");
      if (plain_variable(t)) {
        // Its elements are C++ expressions (conversions to bases, ...).
        lower_aggregate_elements(static_cast<il_constant*>(init->value));
        return keep_init_statement(init, t.variable);
      }
      {
        // Built in a temporary, then copied to the object.
        if (!lowered_function_scope) not_lowered("aggregate initializers of objects outside routines");
        // (An initialized temporary as one expression: new-expressions
        // are expressions.)
        il_variable* built = make_temporary(designated_type(t));
        lower_aggregate_elements(static_cast<il_constant*>(init->value));
        il_dynamic_init* copy = keep_init_statement(init, built)->init;
        il_expr_node* object = make_expr_node(enk_temp_init);
        object->type = built->type;
        object->expr_flags |= ef_is_lvalue;
        object->dynamic_init = copy;
        return assign(t, object);
      }
    default:
      not_lowered("in-place initializations");
  }
}

il_statement* destroy_target(il_dynamic_init* init, const init_target& t, int variant) {
  if (!init || !init->routine) return nullptr;
  return destroy_designated_object(init->routine, designated_address(t), variant, designated_element_count(t), t.vtt);
}
