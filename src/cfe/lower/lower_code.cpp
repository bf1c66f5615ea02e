// C++ code in C form: a reference is the address of its object, so making
// a reference is taking an address and using one is an indirection; a
// base-class subobject is its object's address plus its offset; a class
// temporary is a variable of the routine, destroyed at the end of its full
// expression or with the reference bound to it. What else C++ adds to code
// (virtual functions, lvalue conditionals, exceptions, member pointers,
// ...) has no lowering here yet: it stops the run by name rather than
// reach the translator, which would drop or mistranslate it.
#include "cfe/lower/lower_code.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>
#include <unordered_set>

#include "cfe/class/implicit_members.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/complex_lowering.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/exception_markers.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/indirect_routines.h"
#include "cfe/lower/lower_init.h"
#include "cfe/lower/lower_statements.h"
#include "cfe/lower/member_pointers.h"
#include "cfe/lower/new_delete.h"
#include "cfe/lower/rtti_objects.h"
#include "cfe/lower/static_init.h"
#include "cfe/lower/type_identification.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/mangle/mangling.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/not_built.h"

namespace {

void check_type(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  if (!s) return;
  switch (s->kind) {
    case tk_class:
    case tk_struct:
    case tk_union:
      // A class is a structure; its bases are parts of it.
      check_virtual_table_layout(s);
      return;
    default:
      return;
  }
}

// Operations the translator has a form for; the reference forms are
// rewritten before it sees them.
bool operation_translatable(int op) {
  switch (op) {
    case eok_address_of: case eok_indirect: case eok_cast: case eok_lvalue_cast: case eok_lvadj:
    case eok_parens: case eok_unary_plus: case eok_bool_cast: case eok_array_to_pointer: case eok_negate:
    case eok_complement: case eok_not: case eok_post_increment: case eok_post_decrement:
    case eok_pre_increment: case eok_pre_decrement: case eok_add: case eok_subtract: case eok_multiply:
    case eok_divide: case eok_remainder: case eok_shift_left: case eok_shift_right: case eok_and:
    case eok_or: case eok_xor: case eok_pointer_add: case eok_pointer_subtract:
    case eok_pointer_difference: case eok_eq: case eok_ne: case eok_gt: case eok_lt: case eok_ge:
    case eok_le: case eok_assign: case eok_add_assign: case eok_subtract_assign:
    case eok_multiply_assign: case eok_divide_assign: case eok_remainder_assign:
    case eok_shift_left_assign: case eok_shift_right_assign: case eok_and_assign: case eok_or_assign:
    case eok_xor_assign: case eok_pointer_add_assign: case eok_pointer_subtract_assign:
    case eok_block_assign: case eok_land: case eok_lor: case eok_vector_subscript: case eok_subscript:
    case eok_comma: case eok_dot_field: case eok_points_to_field: case eok_question: case eok_call:
    case eok_va_start: case eok_va_arg: case eok_va_end: case eok_va_copy: case eok_va_start_single_arg:
      return true;
    default:
      return false;
  }
}

// C++ lets a conditional, a comma, an assignment and a prefix increment
// designate an object; the translator reads them only as values.
bool yields_object_in_cplusplus_only(const il_expr_node* e) {
  if (!e || e->kind != enk_operation || !expr_is_glvalue(e)) return false;
  switch (e->operation.op) {
    case eok_question: case eok_comma: case eok_assign: case eok_add_assign: case eok_subtract_assign:
    case eok_multiply_assign: case eok_divide_assign: case eok_remainder_assign:
    case eok_shift_left_assign: case eok_shift_right_assign: case eok_and_assign: case eok_or_assign:
    case eok_xor_assign: case eok_pointer_add_assign: case eok_pointer_subtract_assign:
    case eok_pre_increment: case eok_pre_decrement:
      return true;
    default:
      return false;
  }
}

// Operators that use their first operand as an object, not its value.
bool uses_first_operand_as_object(int op) {
  switch (op) {
    case eok_address_of: case eok_reference: case eok_assign: case eok_add_assign:
    case eok_subtract_assign: case eok_multiply_assign: case eok_divide_assign: case eok_remainder_assign:
    case eok_shift_left_assign: case eok_shift_right_assign: case eok_and_assign: case eok_or_assign:
    case eok_xor_assign: case eok_pointer_add_assign: case eok_pointer_subtract_assign:
    case eok_pre_increment: case eok_pre_decrement: case eok_post_increment: case eok_post_decrement:
    case eok_dot_field: case eok_block_assign:
      return true;
    default:
      return false;
  }
}

// The base-class record of a conversion between a class and its direct
// base.
il_base_class* direct_base_of(il_type* derived, il_type* base) {
  il_base_class* b = find_direct_base_class(skip_typerefs(derived), skip_typerefs(base));
  if (!b) not_lowered("conversions between classes that are not direct bases");
  return b;
}

// A conversion to a virtual base: the object's address plus the offset its
// table holds; a null pointer stays null.
void lower_virtual_base_cast(il_expr_node* e, il_expr_node* operand, il_type* source, il_type* target, bool object) {
  il_type* source_pointer = make_pointer_type(source);
  il_variable* saved = make_temporary(source_pointer);
  il_expr_node* value = object ? make_address_of_node(operand) : cast_to(operand, source_pointer);
  il_expr_node* save = make_assignment_statement(make_variable_lvalue_node(saved), value)->expression;
  il_expr_node* moved = base_subobject_pointer(saved, source, target);
  if (object) {
    replace_expr_node(e, make_indirection_node(make_comma_node(save, moved)));
    return;
  }
  moved = cast_to(moved, e->type);
  il_expr_node* null = cast_to(make_int_constant_node(0, ik_int), e->type);
  il_expr_node* test = make_variable_rvalue_node(saved);
  test->next = cast_to(make_int_constant_node(0, ik_int), source_pointer);
  il_expr_node* condition = make_operation_node(eok_ne, lowered_int_type(), test);
  condition->next = moved;
  moved->next = null;
  save->next = make_operation_node(eok_question, e->type, condition);
  replace_expr_node(e, make_operation_node(eok_comma, e->type, save));
}

// A conversion to a base class (or back to the derived class): the
// address moves by the base's offset; a null pointer stays null.
void lower_class_cast(il_expr_node* e) {
  const bool to_base = e->operation.op == eok_base_class_cast;
  il_expr_node* operand = first_operand(e);
  operand->next = nullptr;
  const bool object = !is_pointer_type(e->type);
  il_type* target = object ? e->type : pointed_to_type(e->type);
  il_type* source = object ? operand->type : pointed_to_type(operand->type);
  il_base_class* b = to_base ? direct_base_of(source, target) : direct_base_of(target, source);
  if (b->base_flags & bcf_virtual) {
    // The language has no static conversion from a virtual base.
    if (!to_base) not_lowered("conversions from virtual base classes");
    lower_virtual_base_cast(e, operand, skip_typerefs(source), skip_typerefs(target), object);
    return;
  }
  const int64_t offset = to_base ? static_cast<int64_t>(b->base_offset) : -static_cast<int64_t>(b->base_offset);
  if (object) {
    // The subobject of an object.
    il_expr_node* lowered = object_at_offset(make_address_of_node(operand), 0, target);
    if (offset != 0) {
      il_expr_node* bytes = cast_to(make_address_of_node(operand), lowered_char_pointer_type());
      bytes->next = make_int_constant_node(static_cast<int32_t>(offset), ik_int);
      il_expr_node* moved = make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes);
      lowered = make_indirection_node(cast_to(moved, make_pointer_type(target)));
    }
    replace_expr_node(e, lowered);
    return;
  }
  if (offset == 0) {
    replace_expr_node(e, make_cast_node(operand, e->type));
    return;
  }
  // p ? (T *)((char *)p + offset) : (T *)0, p evaluated once.
  il_variable* saved = make_temporary(operand->type);
  il_expr_node* save = make_operation_node(eok_assign, operand->type, make_variable_lvalue_node(saved));
  save->operation.operands->next = operand;
  il_expr_node* bytes = cast_to(make_variable_rvalue_node(saved), lowered_char_pointer_type());
  bytes->next = make_int_constant_node(static_cast<int32_t>(offset), ik_int);
  il_expr_node* moved = cast_to(make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes), e->type);
  il_expr_node* null = cast_to(make_int_constant_node(0, ik_int), e->type);
  il_expr_node* test = make_variable_rvalue_node(saved);
  test->next = cast_to(make_int_constant_node(0, ik_int), operand->type);
  il_expr_node* condition = make_operation_node(eok_ne, lowered_int_type(), test);
  condition->next = moved;
  moved->next = null;
  il_expr_node* choice = make_operation_node(eok_question, e->type, condition);
  save->next = choice;
  replace_expr_node(e, make_operation_node(eok_comma, e->type, save));
}

// The common C++ ABI passes a class that is not trivial for calls (a copy
// that is not bitwise, or a destructor) by the address of a copy the caller
// makes (a temporary, destroyed at the end of the full expression) and the
// callee uses in place: such parameters are pointers once lowered.
std::unordered_set<const il_variable*> parameters_by_address;
std::unordered_set<const il_routine_type_supplement*> types_by_address;
std::unordered_set<const il_param_type*> param_types_by_address;

bool passed_by_address(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  return t && is_class_type(t) && class_passed_in_memory(t);
}

il_routine_type_supplement* routine_supplement_of(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_pointer) t = skip_typerefs(t->pointer.pointee);
  return t && t->kind == tk_routine ? t->routine.routine_supplement : nullptr;
}

// A routine type's parameters, once (the types of routines, and those a
// call through a pointer meets).
void pass_parameters_by_address(il_routine_type_supplement* sup) {
  if (types_by_address.insert(sup).second)
    for (il_param_type* p = sup->first_param; p; p = p->next)
      if (passed_by_address(p->type)) {
        p->type = make_pointer_type(p->type);
        param_types_by_address.insert(p);
      }
}

il_expr_node* assignment(il_expr_node* target, il_expr_node* value);

// A temporary once lowered: *(initialization, &t), t made by the lowering.
bool is_lowered_temporary(il_expr_node* e) {
  if (e->kind != enk_operation || e->operation.op != eok_indirect) return false;
  il_expr_node* comma = first_operand(e);
  if (!comma || comma->kind != enk_operation || comma->operation.op != eok_comma) return false;
  il_expr_node* address = first_operand(comma) ? first_operand(comma)->next : nullptr;
  if (!address || address->kind != enk_operation || address->operation.op != eok_address_of) return false;
  il_expr_node* object = first_operand(address);
  return object && object->kind == enk_variable && object->variable && !object->variable->header.name;
}

// The address of the copy a by-value argument e already is (e detached),
// or null: a lowered temporary; a call's value, made in a temporary; a
// conditional whose arms are such copies, "c ? &t1 : &t2" (the chosen arm
// is the parameter, destroyed with the full expression; an arm that throws
// yields a null one, never used); a comma expression yielding one.
// Whether p, a lowered address, is that of a temporary of the lowering: (init,
// &t), &*(init, &t), or a choice between such (an arm that throws giving
// (throw ..., null)), as a conditional with a throwing arm is lowered to.
bool addresses_lowered_temporary(il_expr_node* p) {
  p = without_parens(p);
  if (p->kind != enk_operation) return false;
  il_expr_node* first = first_operand(p);
  if (!first) return false;
  if (p->operation.op == eok_address_of) return is_lowered_temporary(first);
  if (p->operation.op == eok_question)
    return first->next && first->next->next && addresses_lowered_temporary(first->next) &&
           addresses_lowered_temporary(first->next->next);
  if (p->operation.op != eok_comma || !first->next) return false;
  il_expr_node* second = first->next;
  if (is_void_type(first->type) && is_operation(second, eok_cast)) second = first_operand(second);
  if (is_void_type(first->type) && second->kind == enk_constant) return true;
  if (is_operation(second, eok_address_of) && first_operand(second)->kind == enk_variable)
    return first_operand(second)->variable && !first_operand(second)->variable->header.name;
  return addresses_lowered_temporary(second);
}

il_expr_node* argument_copy_address(il_expr_node* e) {
  e = without_parens(e);
  if (is_lowered_temporary(e)) return first_operand(e);
  if (e->kind != enk_operation) return nullptr;
  if (e->operation.op == eok_indirect && first_operand(e) && is_operation(first_operand(e), eok_question) &&
      addresses_lowered_temporary(first_operand(e)))
    return first_operand(e);
  il_expr_node* first = first_operand(e);
  if (e->operation.op == eok_call) {
    il_expr_node* value = make_expr_node(e->kind);
    replace_expr_node(value, e);
    value->next = nullptr;
    il_variable* t = make_temporary(e->type);
    return make_comma_node(assignment(make_variable_lvalue_node(t), value), make_variable_address_node(t));
  }
  if (e->operation.op == eok_comma && first && first->next && !expr_is_glvalue(e)) {
    il_expr_node* object = first->next;
    first->next = nullptr;
    il_expr_node* address = argument_copy_address(object);
    if (!address) return nullptr;
    return make_comma_node(first, address);
  }
  if (e->operation.op != eok_question || expr_is_glvalue(e) || !first || !first->next || !first->next->next)
    return nullptr;
  il_expr_node* second = first->next;
  il_expr_node* third = second->next;
  il_type* pointer = make_pointer_type(e->type);
  const auto arm_address = [pointer](il_expr_node* arm) -> il_expr_node* {
    arm->next = nullptr;
    if (is_void_type(arm->type)) return make_comma_node(arm, cast_to(make_int_constant_node(0, ik_int), pointer));
    return argument_copy_address(arm);
  };
  il_expr_node* second_address = arm_address(second);
  il_expr_node* third_address = second_address ? arm_address(third) : nullptr;
  if (!third_address) return nullptr;
  first->next = second_address;
  second_address->next = third_address;
  third_address->next = nullptr;
  il_expr_node* choice = make_operation_node(eok_question, pointer, first);
  return choice;
}

void check_call_arguments(il_expr_node* call) {
  il_expr_node* callee = first_operand(call);
  il_routine_type_supplement* sup = callee ? routine_supplement_of(callee->type) : nullptr;
  if (sup) pass_parameters_by_address(sup);
  il_param_type* p = sup ? sup->first_param : nullptr;
  for (il_expr_node* a = callee ? callee->next : nullptr; a; a = a->next, p = p ? p->next : nullptr) {
    if (!p && is_nullptr_type(a->type)) {
      // A std::nullptr_t passed to "..." is a null void *.
      il_expr_node* next = a->next;
      il_expr_node* value = make_expr_node(a->kind);
      replace_expr_node(value, a);
      value->next = nullptr;
      replace_expr_node(a, make_comma_node(value, cast_to(make_int_constant_node(0, ik_int), lowered_void_pointer_type())));
      a->next = next;
      continue;
    }
    if (!passed_by_address(a->type)) continue;
    // The parameter is the copy's address; the argument is the copy, a
    // temporary: *(initialization, &t). A call's value is made in a
    // temporary of its own (the callee constructs it there). An argument
    // for "..." is passed the same way.
    if (p && !is_pointer_type(p->type)) not_lowered("class objects passed by value to parameters of this form");
    il_expr_node* next = a->next;
    il_expr_node* address = nullptr;
    il_expr_node* own = make_expr_node(a->kind);
    replace_expr_node(own, a);
    own->next = nullptr;
    if ((address = argument_copy_address(own))) {
    } else if (!p) {
      // The object itself, not a copy the callee may change.
      not_lowered("class objects with copy constructors or destructors passed to \"...\"");
    } else {
      not_lowered("class objects passed by value from expressions of this form");
    }
    address->next = nullptr;
    replace_expr_node(a, cast_to(address, p ? p->type : make_pointer_type(a->type)));
    a->next = next;
  }
}

void give_routine_type_this(il_type* type);

bool stores_into_first_operand(int op) {
  switch (op) {
    case eok_assign: case eok_add_assign: case eok_subtract_assign: case eok_multiply_assign:
    case eok_divide_assign: case eok_remainder_assign: case eok_shift_left_assign: case eok_shift_right_assign:
    case eok_and_assign: case eok_or_assign: case eok_xor_assign: case eok_pointer_add_assign:
    case eok_pointer_subtract_assign:
      return true;
    default:
      return false;
  }
}

// Operators whose first operand the source gives as an object.
bool needs_object_operand(int op) {
  switch (op) {
    case eok_address_of: case eok_reference: case eok_pre_increment: case eok_pre_decrement:
    case eok_post_increment: case eok_post_decrement:
      return true;
    default:
      return stores_into_first_operand(op);
  }
}

bool designating_operator(int op) {
  return op == eok_question || op == eok_comma || op == eok_pre_increment || op == eok_pre_decrement ||
         stores_into_first_operand(op);
}

// An operand that designates an object only in C++. The front end leaves
// the lvalue mark off some left operands of compound assignments and
// postfix increments; the operator still needs their object.
bool cplusplus_object_operand(const il_expr_node* operand, int op) {
  if (yields_object_in_cplusplus_only(operand)) return true;
  return needs_object_operand(op) && operand && operand->kind == enk_operation &&
         designating_operator(operand->operation.op);
}

// The address of the object e designates (e is detached): (a, &x) for
// (a, x); c ? &x : &y for c ? x : y; for x op= y, (x op= y, &x) when x is
// a variable, else (t = &x, *t op= y, t), x evaluated once.
il_expr_node* cplusplus_lvalue_address(il_expr_node* e) {
  if (e->kind != enk_operation || !designating_operator(e->operation.op)) {
    if (node_bit_field(e)) not_lowered("bit-fields designated by conditional, comma and assignment expressions");
    if (!expr_is_glvalue(e) && e->kind != enk_variable && !is_operation(e, eok_indirect))
      not_lowered("conditional, comma and assignment expressions of this form used as objects");
    return make_address_of_node(e);
  }
  il_expr_node* first = first_operand(e);
  if (e->operation.op == eok_question) {
    il_expr_node* second = first->next;
    il_expr_node* third = second->next;
    first->next = second->next = nullptr;
    // An arm that throws: (throw ..., null), never reached past.
    il_type* pointer = make_pointer_type(e->type);
    const auto address_of = [pointer](il_expr_node* arm) {
      if (!is_void_type(arm->type)) return cplusplus_lvalue_address(arm);
      return make_comma_node(arm, cast_to(make_int_constant_node(0, ik_int), pointer));
    };
    il_expr_node* second_address = address_of(second);
    il_expr_node* third_address = address_of(third);
    first->next = second_address;
    second_address->next = third_address;
    return make_operation_node(eok_question, make_pointer_type(e->type), first);
  }
  if (e->operation.op == eok_comma) {
    il_expr_node* object = first->next;
    first->next = nullptr;
    return make_comma_node(first, cplusplus_lvalue_address(object));
  }
  if (node_bit_field(first)) not_lowered("bit-fields designated by conditional, comma and assignment expressions");
  // The operation itself only stores now; its value is not read.
  e->expr_flags &= static_cast<uint8_t>(~(ef_is_lvalue | ef_is_xvalue));
  e->operation.operation_flags &= static_cast<uint8_t>(~opf_cpp_lvalue_result);
  if (first->kind == enk_variable) {
    il_expr_node* address = make_address_of_node(make_variable_lvalue_node(first->variable));
    return make_comma_node(e, address);
  }
  il_expr_node* rest = first->next;
  il_expr_node* object = copy_expr_node(first);
  object->next = nullptr;
  il_expr_node* address = make_address_of_node(object);
  il_variable* saved = make_temporary(address->type);
  il_expr_node* save = make_assignment_statement(make_variable_lvalue_node(saved), address)->expression;
  replace_expr_node(first, make_indirection_node(make_variable_rvalue_node(saved)));
  first->next = rest;
  return make_comma_node(save, make_comma_node(e, make_variable_rvalue_node(saved)));
}

// C has no lvalue conditional, comma, assignment or prefix increment: an
// operation that uses one as its object reaches the object through its
// address.
void lower_cplusplus_lvalue_operand(il_expr_node* operand) {
  il_expr_node* own = copy_expr_node(operand);
  own->next = nullptr;
  il_expr_node* object = make_indirection_node(cplusplus_lvalue_address(own));
  replace_expr_node(operand, object);
}

bool designates_bit_field(const il_expr_node* e);

// A conditional that designates an object (C++: both arms lvalues of one
// type) is the object at the address the arms choose between:
// *(c ? &a : &b). Not for arms that designate bit-fields, whose address
// cannot be taken: used as a value it stays a conditional, stored into it
// is lowered as stores into each arm.
bool lower_lvalue_conditional(il_expr_node* e) {
  il_expr_node* condition = first_operand(e);
  il_expr_node* second = condition->next;
  il_expr_node* third = second ? second->next : nullptr;
  if (!third || designates_bit_field(second) || designates_bit_field(third)) return false;
  lower_cplusplus_lvalue_operand(e);
  return true;
}

// Whether e, used as an object, is a bit-field reached through conditional,
// comma, assignment or prefix increment operations (in C++ these designate
// the bit-field itself; its address cannot be taken).
bool designates_bit_field(const il_expr_node* e) {
  if (node_bit_field(e)) return true;
  if (!e || e->kind != enk_operation || !designating_operator(e->operation.op)) return false;
  const il_expr_node* first = first_operand(e);
  if (!first) return false;
  if (e->operation.op == eok_question) {
    const il_expr_node* second = first->next;
    const il_expr_node* third = second ? second->next : nullptr;
    return (second && designates_bit_field(second)) || (third && designates_bit_field(third));
  }
  if (e->operation.op == eok_comma) return first->next && designates_bit_field(first->next);
  return designates_bit_field(first);
}

void clear_lvalue_marks(il_expr_node* e) {
  e->expr_flags &= static_cast<uint8_t>(~(ef_is_lvalue | ef_is_xvalue));
  if (e->kind == enk_operation) e->operation.operation_flags &= static_cast<uint8_t>(~opf_cpp_lvalue_result);
}

// The store (or increment) `store` applied to the object `target`
// designates (target is detached): distributed over the arms of a
// conditional, the right operand of a comma, and for x op= y the bit-field
// x again once the store is done, (x op= y, x op2 z), x's object evaluated
// once. `right` is a constant or a temporary (copied for each use), or
// null for increments.
il_expr_node* apply_to_designated(const il_expr_node* store, il_expr_node* target, const il_expr_node* right) {
  const bool bit_field = designates_bit_field(target);
  if (!bit_field || (target->kind == enk_operation && !designating_operator(target->operation.op))) {
    if (!bit_field && target->kind == enk_operation && designating_operator(target->operation.op))
      target = make_indirection_node(cplusplus_lvalue_address(target));
    il_expr_node* n = copy_expr_node(store);
    clear_lvalue_marks(n);
    n->operation.operands = target;
    target->next = right ? copy_expr_node(right) : nullptr;
    return n;
  }
  il_expr_node* first = first_operand(target);
  if (target->operation.op == eok_question) {
    il_type* type = rvalue_type(store->type);
    il_expr_node* last = first;
    std::vector<il_expr_node*> arms;
    for (il_expr_node* arm = first->next; arm; arm = arm->next) arms.push_back(arm);
    for (il_expr_node* arm : arms) {
      arm->next = nullptr;
      // An arm that throws is never left: (throw ..., 0) gives the type
      // (the conditional's own lowering may have made it so already).
      const il_expr_node* thrown = is_operation(arm, eok_comma) ? first_operand(arm) : nullptr;
      const bool throws_already =
          thrown && is_void_type(thrown->type) && thrown->next && thrown->next->kind == enk_constant;
      il_expr_node* lowered = is_void_type(arm->type)
                                  ? make_comma_node(arm, cast_to(make_int_constant_node(0, ik_int), type))
                              : throws_already ? arm
                                               : apply_to_designated(store, arm, right);
      last->next = lowered;
      last = lowered;
    }
    last->next = nullptr;
    return make_operation_node(eok_question, type, first);
  }
  if (target->operation.op == eok_comma) {
    il_expr_node* object = first->next;
    first->next = nullptr;
    return make_comma_node(first, apply_to_designated(store, object, right));
  }
  // x op= y or ++x: the store, then the operation on x.
  il_field* field = node_bit_field(first);
  if (!field) not_lowered("bit-fields designated by conditional, comma and assignment expressions of this form");
  il_expr_node* object = first_operand(first);
  il_expr_node* member = object->next;
  il_expr_node* again_object = nullptr;
  il_expr_node* save = nullptr;
  if (first->operation.op == eok_dot_field && object->kind == enk_variable) {
    again_object = copy_expr_node(object);
  } else {
    il_expr_node* address = nullptr;
    object->next = nullptr;
    if (first->operation.op == eok_dot_field) {
      address = make_address_of_node(copy_expr_node(object));
    } else {
      address = copy_expr_node(object);
    }
    il_variable* saved = make_temporary(address->type);
    save = make_assignment_statement(make_variable_lvalue_node(saved), address)->expression;
    il_expr_node* use = make_variable_rvalue_node(saved);
    replace_expr_node(object, first->operation.op == eok_dot_field ? make_indirection_node(use) : use);
    again_object = first->operation.op == eok_dot_field ? make_indirection_node(make_variable_rvalue_node(saved))
                                                         : make_variable_rvalue_node(saved);
  }
  object->next = member;
  il_expr_node* again = copy_expr_node(first);
  again->operation.operands = again_object;
  again_object->next = copy_expr_node(member);
  clear_lvalue_marks(target);
  il_expr_node* done = make_comma_node(target, apply_to_designated(store, again, right));
  return save ? make_comma_node(save, done) : done;
}

// x op= y, ++x or x++ where x designates a bit-field through conditional,
// comma or assignment operations: the operation is done on the bit-field
// itself, y evaluated once, first.
void lower_bit_field_designator_store(il_expr_node* e) {
  il_expr_node* target = first_operand(e);
  il_expr_node* right = target->next;
  target->next = nullptr;
  il_expr_node* save = nullptr;
  if (right && right->kind != enk_constant) {
    right->next = nullptr;
    il_variable* value = make_temporary(rvalue_type(right->type));
    save = make_assignment_statement(make_variable_lvalue_node(value), right)->expression;
    right = make_variable_rvalue_node(value);
  }
  il_expr_node* store = copy_expr_node(e);
  store->operation.operands = nullptr;
  il_expr_node* done = apply_to_designated(store, target, right);
  il_type* type = e->type;
  replace_expr_node(e, save ? make_comma_node(save, done) : done);
  e->type = rvalue_type(type);
}

// A std::nullptr_t value converts to the null value of any type whatever
// its object holds (it is never read), and two of them are equal.
bool lower_nullptr_operation(il_expr_node* e) {
  const int op = e->operation.op;
  il_expr_node* first = first_operand(e);
  if (!first || !is_nullptr_type(first->type)) return false;
  il_expr_node* value = nullptr;
  if ((op == eok_cast || op == eok_bool_cast) && !is_nullptr_type(e->type) && !is_void_type(e->type)) {
    value = is_data_member_pointer_type(e->type) || is_member_function_pointer_type(e->type)
                ? null_member_pointer(e->type)
                : cast_to(make_int_constant_node(0, ik_int), e->type);
  } else if ((op == eok_eq || op == eok_ne) && first->next && is_nullptr_type(first->next->type)) {
    value = cast_to(make_int_constant_node(op == eok_eq, ik_int), e->type);
  } else {
    return false;
  }
  // The operands are evaluated for their effects.
  il_expr_node* effects = nullptr;
  for (il_expr_node* o = first; o;) {
    il_expr_node* next = o->next;
    effects = make_comma_or_single(effects, o);
    o = next;
  }
  e->operation.operands = nullptr;
  value = make_comma_node(effects, value);
  il_type* type = e->type;
  replace_expr_node(e, value);
  e->type = type;
  return true;
}

// c ? x : throw e of a class (or other object) type: the object at the
// address the arms choose between, *(c ? &x : (throw e, null)); an arm
// that is a value is copied into a temporary of its own first.
void lower_object_conditional_with_throw(il_expr_node* e) {
  il_type* pointer = make_pointer_type(e->type);
  il_expr_node* first = first_operand(e);
  std::vector<il_expr_node*> arms;
  for (il_expr_node* arm = first->next; arm; arm = arm->next) arms.push_back(arm);
  first->next = nullptr;
  il_expr_node* last = first;
  for (il_expr_node* arm : arms) {
    arm->next = nullptr;
    il_expr_node* address = nullptr;
    if (is_void_type(arm->type)) {
      address = make_comma_node(arm, cast_to(make_int_constant_node(0, ik_int), pointer));
    } else if (expr_is_glvalue(arm) || arm->kind == enk_variable || is_operation(arm, eok_indirect) ||
               (arm->kind == enk_operation && designating_operator(arm->operation.op))) {
      address = cplusplus_lvalue_address(arm);
    } else {
      il_variable* copy = make_temporary(rvalue_type(e->type));
      address = make_comma_node(assignment(make_variable_lvalue_node(copy), arm), make_variable_address_node(copy));
    }
    last->next = address;
    last = address;
  }
  il_expr_node* choice = make_operation_node(eok_question, pointer, first);
  replace_expr_node(e, make_indirection_node(choice));
}

bool throwing_arm(il_expr_node* question) {
  for (il_expr_node* arm = first_operand(question)->next; arm; arm = arm->next)
    if (is_void_type(arm->type)) return true;
  return false;
}

void lower_operation(il_expr_node* e) {
  const int op = e->operation.op;
  il_expr_node* first = first_operand(e);
  if (lower_nullptr_operation(e)) return;
  if (lower_member_pointer_operation(e)) return;
  if (op == eok_question && expr_is_glvalue(e) && lower_lvalue_conditional(e)) return;
  if (op == eok_question && !is_void_type(e->type) && throwing_arm(e)) {
    // "c ? x : throw e": a class object is reached through its address
    // (the arm that throws yields a null one, never used); the arm that
    // throws yields a scalar of the type too.
    if (!is_scalar_type(skip_typerefs(e->type))) {
      lower_object_conditional_with_throw(e);
      return;
    }
    for (il_expr_node* arm = first->next; arm; arm = arm->next) {
      if (!is_void_type(arm->type)) continue;
      il_expr_node* next = arm->next;
      il_expr_node* own = copy_expr_node(arm);
      own->next = nullptr;
      replace_expr_node(arm, make_comma_node(own, cast_to(make_int_constant_node(0, ik_int), rvalue_type(e->type))));
      arm->next = next;
    }
  }
  if (op == eok_dot_pm_call || op == eok_points_to_pm_call) {
    check_call_arguments(lower_member_pointer_call(e, give_routine_type_this));
    return;
  }
  if ((stores_into_first_operand(op) || op == eok_pre_increment || op == eok_pre_decrement ||
       op == eok_post_increment || op == eok_post_decrement) &&
      cplusplus_object_operand(first, op) && designates_bit_field(first)) {
    lower_bit_field_designator_store(e);
    return;
  }
  if (uses_first_operand_as_object(op) && cplusplus_object_operand(first, op)) lower_cplusplus_lvalue_operand(first);
  if (op == eok_reference) {
    // Binding a reference: the object's address.
    e->operation.op = eok_address_of;
    if (il_type* referred = skip_typerefs(e->type); referred && referred->kind == tk_pointer)
      e->type = make_pointer_type(referred->pointer.pointee);
    return;
  }
  if (op == eok_ref_indirect) {
    e->operation.op = eok_indirect;
    return;
  }
  if (op == eok_base_class_cast || op == eok_derived_class_cast) {
    lower_class_cast(e);
    return;
  }
  if (op == eok_dynamic_cast || op == eok_ref_dynamic_cast) {
    lower_dynamic_cast(e);
    return;
  }
  if (op == eok_dot_member_call || op == eok_points_to_member_call) {
    // The object's address is the first argument.
    il_expr_node* callee = first;
    il_expr_node* object = callee ? callee->next : nullptr;
    if (!object) not_lowered("member function calls without an object");
    // A virtual function is reached through the object's virtual table
    // unless the call names its class.
    il_routine* virtual_function = nullptr;
    if (callee->kind == enk_routine && (callee->routine->routine_flags[0] & rf0_virtual) &&
        !(e->operation.word & cnw_qualified))
      virtual_function = callee->routine;
    if (op == eok_dot_member_call) {
      il_expr_node* rest = object->next;
      object->next = nullptr;
      il_expr_node* address = make_address_of_node(object);
      address->next = rest;
      callee->next = address;
    }
    // A destructor called by name destroys a complete object.
    if (!virtual_function && callee->kind == enk_routine && callee->routine &&
        (callee->routine->special_kind == sfk_destructor || callee->routine->special_kind == sfk_constructor))
      callee->routine = get_ctor_dtor_variant(callee->routine, cdv_complete);
    e->operation.op = eok_call;
    check_call_arguments(e);
    if (virtual_function) lower_virtual_call(e, virtual_function);
    return;
  }
  if (op == eok_call) check_call_arguments(e);
  // Lowered with the unit's other complex code once the C++ is C.
  if (is_complex_only_operator(op)) return;
  if (!operation_translatable(op)) not_lowered(std::string("\"") + operator_kind_texts[op] + "\" operations");
}

// The class temporaries of the full expression being lowered, in the
// order they are constructed: destroyed in reverse order at its end. One
// made on a branch of a conditional, "&&" or "||" has a flag that says
// whether it was constructed.
struct pending_temporary {
  il_variable* object;
  il_routine* destructor;
  il_variable* flag;
  eh_cleanup* cleanup = nullptr;  // with exception handling: what unwinding runs for it
  bool element = false;           // an aggregate's element: its cleanup only
};

struct full_expression_state {
  std::vector<pending_temporary> temporaries;
  std::unordered_set<const il_expr_node*> conditional_roots;
  // How many conditional operands the traversal is inside.
  int conditional_depth = 0;
  // The temporaries a reference bound by this expression keeps alive: the
  // one it binds (`bound`) and those bound to reference members of it.
  std::unordered_set<const il_expr_node*> extended;
  const il_expr_node* bound = nullptr;
  il_variable* bound_variable = nullptr;  // made for `bound`
  // Those of them with destructors, in the order they are constructed.
  std::vector<kept_temporary> kept;
  // Temporaries whose initialization is being lowered: they join the list
  // once their operands (and the temporaries those make) are done.
  std::unordered_map<const il_expr_node*, pending_temporary> constructing;
  // With exception handling: the cleanup current where the full expression
  // starts and the innermost one inside it. Each cleanup made inside tests
  // a flag (cleared at the start) so that the chain is right on every path.
  eh_cleanup* cleanup_on_entry = nullptr;
  eh_cleanup* cleanup = nullptr;
  std::vector<il_variable*> eh_flags;
  // The value initializes a declared object: it is left as it is, and what
  // runs before it (flags cleared) and after it (the temporaries
  // destroyed) is answered apart, so that a class object a call returns is
  // made in the object, not copied out of a variable of the expression.
  bool value_apart = false;
  il_expr_node* before = nullptr;
  il_expr_node* after = nullptr;
};

std::vector<full_expression_state*> full_expressions;

// Aggregates whose elements were lowered ahead of the initialization that
// keeps them (for the translator, or built in a temporary): met again when
// that initialization is lowered, they are left as they are (a class
// parameter passed by address, read in an element, was read through its
// address twice).
std::unordered_set<const il_constant*> aggregates_lowered;

// Elements of aggregates lowered outside a full expression, for the one
// their statement is lowered in later: by their markers, with their flags.
struct deferred_element {
  pending_temporary element;
  il_variable* flag;
};
std::unordered_map<const il_expr_node*, deferred_element> deferred_elements;

// Temporaries bound to a constructor's members (reference members, those
// of aggregate members): kept by the full expression that makes them.
std::unordered_set<const il_expr_node*> kept_to_constructor_end;

void expr_post(il_expr_node* e, traversal_control*) {
  if (!full_expressions.empty()) {
    full_expression_state* full = full_expressions.back();
    if (full->conditional_roots.count(e)) --full->conditional_depth;
    if (auto deferred = deferred_elements.find(e); deferred != deferred_elements.end()) {
      full->eh_flags.push_back(deferred->second.flag);
      full->constructing[e] = deferred->second.element;
      deferred_elements.erase(deferred);
    }
    if (auto found = full->constructing.find(e); found != full->constructing.end()) {
      // Constructed now: later throws in the expression destroy it first.
      if (eh_cleanup* c = found->second.cleanup) {
        c->parent = full->cleanup;
        full->cleanup = c;
      }
      if (full->extended.count(e)) {
        il_variable* t = found->second.object;
        full->kept.push_back({t, found->second.destructor, is_array_type(skip_typerefs(t->type)) != 0, e});
      }
      else if (!found->second.element) full->temporaries.push_back(found->second);
      full->constructing.erase(found);
    }
  }
  switch (e->kind) {
    case enk_operation:
      lower_operation(e);
      break;
    case enk_variable:
      if (parameters_by_address.count(e->variable)) {
        replace_expr_node(e, make_indirection_node(make_variable_rvalue_node(e->variable)));
        return;
      }
      if (il_expr_node* through_wrapper = thread_local_use(e->variable)) {
        replace_expr_node(e, through_wrapper);
        return;
      }
      break;
    case enk_routine:
      if (e->routine && (e->routine->routine_flags[14] & rf14_ifunc)) {
        replace_expr_node(e, lower_ifunc_reference(e->routine));
        return;
      }
      break;
    case enk_constant:
    case enk_field:
    case enk_statement:
    case enk_runtime_sizeof:
    case enk_vla_dealloc:
    case enk_reuse_value:
    case enk_object_lifetime:
    case enk_throw:
    case enk_lowered_eh_construct:
      break;
    case enk_temp_init:
      check_type(e->type);
      break;
    case enk_typeid:
      lower_typeid(e);
      break;
    default:
      not_lowered(std::string(expr_node_kind_names[e->kind]) + " expressions");
  }
  lower_member_pointer_value(e);
  if (e->kind != enk_routine) check_type(e->type);
}


// The operands of a conditional, "&&" and "||" that are evaluated on some
// paths only.
void mark_conditional_operands(il_expr_node* e, traversal_control*) {
  if (e->kind != enk_operation) return;
  const int op = e->operation.op;
  if (op != eok_question && op != eok_land && op != eok_lor) return;
  for (il_expr_node* o = first_operand(e)->next; o; o = o->next) full_expressions.back()->conditional_roots.insert(o);
}

// A lowered initialization inside an expression.
il_expr_node* statements_as_expression(il_statement* list) {
  return statements_as_expression(list, "temporaries initialized by statements");
}

// Destroys the object, or each element of an array, newest first.
il_expr_node* destructor_call(il_variable* object, il_routine* destructor) {
  const init_target t = target_for_variable(object);
  return statements_as_expression(
      destroy_designated_object(destructor, designated_address(t), cdv_complete, designated_element_count(t)));
}

// flag && (action, 1)
il_expr_node* flag_test(il_variable* flag, il_expr_node* action) {
  il_expr_node* test = make_variable_rvalue_node(flag);
  test->next = make_comma_node(action, make_int_constant_node(1, ik_int));
  return make_operation_node(eok_land, lowered_int_type(), test);
}

il_expr_node* assignment(il_expr_node* target, il_expr_node* value) {
  return make_assignment_statement(target, value)->expression;
}

// Temporaries that live as long as an object of static storage, by the
// object and their order among its temporaries.
struct static_binding {
  il_variable* reference;
  unsigned index;
};
std::unordered_map<const il_expr_node*, static_binding> static_bindings;
std::unordered_map<const il_variable*, unsigned> static_binding_counts;

// A static object of the file named as the common C++ ABI names a
// reference's temporary: "_ZGR", the reference's encoding, for the second
// and later temporaries of one object a sequence number, "_".
il_variable* static_reference_temporary(il_type* type, const static_binding& binding) {
  il_variable* reference = binding.reference;
  il_variable* t = make_file_scope_temporary(type);
  const char* name = reference->header.external_name ? reference->header.external_name : reference->header.name;
  if (name) {
    std::string encoding = name;
    encoding = encoding.compare(0, 2, "_Z") == 0 ? encoding.substr(2) : std::to_string(encoding.size()) + encoding;
    const std::string temporary =
        "_ZGR" + encoding + (binding.index ? sequence_id_text(binding.index - 1) : std::string()) + "_";
    t->header.name = copy_string_to_il(temporary.c_str(), true);
    t->header.external_name = t->header.name;
  }
  return t;
}

// A class temporary: a variable of the routine, initialized where the
// expression is evaluated; one with a destructor is destroyed when its
// full expression ends (or, bound to a reference, with the reference).
void lower_temp_init(il_expr_node* e) {
  il_dynamic_init* d = e->dynamic_init;
  if (!d) return;
  // An aggregate built in a temporary lowered already (its destruction
  // arranged there, or its bytes moved to the object they make).
  if (take_built_aggregate(d)) return;
  if ((d->init_kind == dik_expression || d->init_kind == dik_bitwise_copy) && d->value && is_class_type(e->type)) {
    // A temporary holding another temporary of its class is that one
    // (a copy would be destroyed twice).
    auto* value = static_cast<il_expr_node*>(d->value);
    value = without_parens(value);
    if (value->kind == enk_temp_init && value->dynamic_init && classes_are_same(skip_typerefs(e->type), skip_typerefs(value->type))) {
      replace_expr_node(e, value);
      lower_temp_init(e);
      return;
    }
  }
  il_routine* destructor = d->routine;
  if (!destructor && is_class_type(e->type) && class_needs_destruction(e->type))
    not_lowered("temporaries of classes with destructors");
  auto static_binding = static_bindings.find(e);
  // A value-initialized temporary (T()) is zeros; an aggregate one with
  // an element a constructor makes (a closure's by-copy capture) is built
  // in a variable of the routine.
  const bool constructed_elements = d->init_kind == dik_nonconstant_aggregate && d->value &&
                                    aggregate_has_cplusplus_elements(static_cast<il_constant*>(d->value));
  if (!destructor && d->init_kind != dik_constructor && d->init_kind != dik_value_init && !constructed_elements) {
    if (static_binding == static_bindings.end()) return;
    // Initialized in place where the expression is, in its static object.
    il_variable* t = static_reference_temporary(e->type, static_binding->second);
    if (static_binding->second.reference->variable_flags[6] & vf6_thread_local) t->variable_flags[6] |= vf6_thread_local;
    d->variable = t;
    static_bindings.erase(static_binding);
    return;
  }
  full_expression_state* full = full_expressions.empty() ? nullptr : full_expressions.back();
  if (destructor && !full) not_lowered("temporaries of classes with destructors outside routines");
  il_variable* t = static_binding == static_bindings.end() ? make_temporary(e->type)
                                                           : static_reference_temporary(e->type, static_binding->second);
  il_expr_node* initialize = nullptr;
  // An aggregate (or one an arm of a conditional yields): each element
  // built is destroyed if a later one throws.
  const bool element_cleanups = allow_aggregate_element_cleanups_in_expression(true);
  switch (d->init_kind) {
    case dik_constructor:
    case dik_value_init:
      initialize = statements_as_expression(lower_initialization(d, target_for_variable(t), cdv_complete));
      break;
    case dik_expression:
    case dik_bitwise_copy:
      if (!d->value) not_lowered("temporaries without a value");
      // The temporary a comma or conditional expression yields is made
      // in this one.
      if (il_statement* elided = is_class_type(e->type) ? elided_initialization(static_cast<il_expr_node*>(d->value),
                                                                                target_for_variable(t), cdv_complete)
                                                          : nullptr) {
        initialize = statements_as_expression(elided);
        break;
      }
      initialize = assignment(make_variable_lvalue_node(t), static_cast<il_expr_node*>(d->value));
      break;
    case dik_nonconstant_aggregate:
      // Plain members (a closure's copies of objects without copy
      // constructors of their own): built by the translator in the
      // temporary, the elements lowered where the expression is.
      if (aggregate_built_by_translator(d, e->type)) {
        initialize = aggregate_built_in(d, t);
        break;
      }
      [[fallthrough]];
    case dik_constant:
      initialize = statements_as_expression(lower_initialization(d, target_for_variable(t), cdv_complete));
      break;
    default:
      not_lowered("temporaries of classes with destructors initialized this way");
  }
  allow_aggregate_element_cleanups_in_expression(element_cleanups);
  // An empty class's value-initialization does nothing.
  auto then = [](il_expr_node* first, il_expr_node* second) { return first ? make_comma_node(first, second) : second; };
  if (static_binding != static_bindings.end()) {
    // Destroyed at exit (a thread-local reference's when the thread ends:
    // the temporary is the thread's own), registered once constructed.
    const bool thread = (static_binding->second.reference->variable_flags[6] & vf6_thread_local) != 0;
    if (thread) t->variable_flags[6] |= vf6_thread_local;
    if (destructor) {
      il_dynamic_init* kept = make_dynamic_init(dik_none);
      kept->routine = destructor;
      initialize = then(initialize, statements_as_expression(register_destructor_at_exit(kept, target_for_variable(t))));
    }
    static_bindings.erase(static_binding);
    replace_expr_node(e, make_indirection_node(then(initialize, make_variable_address_node(t))));
    return;
  }
  il_variable* flag = nullptr;
  const bool unwinding = destructor && exceptions_enabled();
  const bool extended = full && full->extended.count(e);
  if (destructor && !extended && (full->conditional_depth > 0 || unwinding)) {
    flag = make_temporary(lowered_int_type());
    initialize = then(initialize, assignment(make_variable_lvalue_node(flag), make_int_constant_node(1, ik_int)));
  }
  eh_cleanup* cleanup = nullptr;
  if (unwinding) {
    // From its construction on, an exception leaving the full expression
    // destroys it (its place in the chain is set once it is constructed).
    il_expr_node* destroy = destructor_call(t, destructor);
    if (flag) destroy = flag_test(flag, destroy);
    cleanup = make_eh_cleanup(nullptr, make_expr_statement(destroy));
    initialize = then(initialize, make_cleanup_marker_expression(cleanup));
  }
  if (full && e == full->bound) full->bound_variable = t;
  if (destructor) full->constructing[e] = {t, destructor, flag, cleanup};
  // *(initialization, &t): the temporary as an object.
  replace_expr_node(e, make_indirection_node(then(initialize, make_variable_address_node(t))));
}

// A temporary as the traversal meets it (a reference member's, kept to
// its constructor's end, is marked as outliving the expression).
void lower_temporary_where_met(il_expr_node* e) {
  if (!full_expressions.empty() && kept_to_constructor_end.erase(e)) full_expressions.back()->extended.insert(e);
  lower_temp_init(e);
}

// The end of a full expression: its temporaries are destroyed, newest
// first, after its value is taken.
void destroy_temporaries(il_expr_node* expr, full_expression_state* full) {
  const bool unwinding = full->cleanup != full->cleanup_on_entry;
  if (full->temporaries.empty() && !unwinding) return;
  il_expr_node* before = nullptr;
  for (const pending_temporary& p : full->temporaries)
    if (p.flag) before = make_comma_or_single(before, assignment(make_variable_lvalue_node(p.flag),
                                                                 make_int_constant_node(0, ik_int)));
  for (il_variable* flag : full->eh_flags)
    before = make_comma_or_single(before, assignment(make_variable_lvalue_node(flag), make_int_constant_node(0, ik_int)));
  std::vector<il_expr_node*> after;
  for (auto it = full->temporaries.rbegin(); it != full->temporaries.rend(); ++it) {
    // While it is destroyed, an exception destroys those made before it.
    if (it->cleanup) after.push_back(make_cleanup_marker_expression(it->cleanup->parent));
    il_expr_node* destroy = destructor_call(it->object, it->destructor);
    if (it->flag) destroy = flag_test(it->flag, destroy);
    after.push_back(destroy);
  }
  // Past the expression only the cleanups of the statement's objects are
  // run: the flags of these are not cleared on the way out.
  if (unwinding) after.push_back(make_cleanup_marker_expression(full->cleanup_on_entry));
  if (full->value_apart) {
    full->before = before;
    for (il_expr_node* e : after) full->after = make_comma_or_single(full->after, e);
    return;
  }
  il_expr_node* value = make_expr_node(expr->kind);
  replace_expr_node(value, expr);
  value->next = nullptr;
  const bool keep_value = !is_void_type(expr->type) && !(expr->expr_flags & ef_value_unused);
  il_variable* result = nullptr;
  if (keep_value) {
    result = make_temporary(rvalue_type(expr->type));
    value = assignment(make_variable_lvalue_node(result), value);
  }
  il_expr_node* list = make_comma_or_single(before, value);
  for (il_expr_node* e : after) list = make_comma_node(list, e);
  if (result) list = make_comma_node(list, make_variable_rvalue_node(result));
  replace_expr_node(expr, list);
}

// A condition that declares a variable: (initialization, value), so that
// the variable is initialized each time the condition is evaluated (each
// iteration of a loop).
void lower_declaring_condition(il_expr_node* e) {
  il_condition_supplement* c = e->condition;
  il_dynamic_init* d = c ? c->dynamic_init : nullptr;
  il_variable* v = d ? d->variable : nullptr;
  if (!v || !c->expression) not_lowered("conditions that declare variables of this form");
  // Objects with destructors are made into declarations of blocks around
  // the statement or each iteration (lower_statements.cpp).
  if (d->routine || type_needs_destruction(v->type))
    not_lowered("conditions of this form that declare objects with destructors");
  il_expr_node* initialize = nullptr;
  if ((d->init_kind == dik_expression || d->init_kind == dik_bitwise_copy) && d->value) {
    auto* value = static_cast<il_expr_node*>(d->value);
    // A class object the initializer yields is made in the variable.
    il_statement* elided =
        is_class_type(v->type) ? elided_initialization(value, target_for_variable(v), cdv_complete) : nullptr;
    // An aggregate temporary made member by member ("Code c = Code{3}"):
    // made as the temporary it is, then copied (no constructor or
    // destructor runs for it).
    bool expressions = true;
    for (il_statement* s = elided; s; s = s->next)
      if (s->kind != stmk_expr || !s->expression) expressions = false;
    if (elided && !expressions && value->kind == enk_temp_init) elided = nullptr;
    initialize = elided ? statements_as_expression(elided) : assignment(make_variable_lvalue_node(v), value);
  } else if (d->init_kind == dik_constant && d->value && !is_class_type(v->type)) {
    initialize = assignment(make_variable_lvalue_node(v), make_constant_node(static_cast<il_constant*>(d->value)));
  } else {
    initialize = statements_as_expression(lower_initialization(d, target_for_variable(v), cdv_complete));
  }
  v->init_kind = 0;
  v->init_value = nullptr;
  il_expr_node* value = c->expression;
  il_type* type = e->type;
  replace_expr_node(e, make_comma_node(initialize, value));
  e->type = type;
}

void lower_as_full_expression(il_expr_node* expr, full_expression_state* full);

// "sizeof(int[s.get()])": each run-time bound of a type written in the
// expression is a full expression of its own, evaluated where the type is
// (its temporaries end before the rest of the expression goes on; those of
// a typedef were lowered at the typedef: its levels are not walked). An
// exception in a bound unwinds what the enclosing expression made so far.
void lower_runtime_bounds_of_type(il_type* type) {
  for (il_type* t = type; t && t->kind == tk_array; t = t->array.element_type)
    if ((t->array.array_flags & af_variable_length) && !(t->array.array_flags & af_has_vla_dimension) &&
        t->array.bound_expression) {
      full_expression_state full;
      full.cleanup_on_entry = full.cleanup =
          full_expressions.empty() ? statement_eh_cleanup() : full_expressions.back()->cleanup;
      full_expressions.push_back(&full);
      lower_as_full_expression(t->array.bound_expression, &full);
    }
}

void expr_pre(il_expr_node* e, traversal_control* b) {
  if (!full_expressions.empty() && full_expressions.back()->conditional_roots.count(e))
    ++full_expressions.back()->conditional_depth;
  if (e->kind == enk_runtime_sizeof && e->size_query.operand_kind)
    lower_runtime_bounds_of_type(static_cast<il_type*>(e->size_query.operand));
  if (e->kind == enk_condition) lower_declaring_condition(e);
  if (e->kind == enk_temp_init) lower_temporary_where_met(e);
  // Its operands are lowered inside the form that replaces it.
  if (e->kind == enk_new_delete) lower_new_delete_expression(e);
  if (e->kind == enk_throw) lower_throw_object(e);
  if (e->kind == enk_statement && e->statement) {
    // Its statements are lowered as statements (with their objects).
    lower_statement_expression_block(e->statement);
    b->skip = 1;
  }
}

void statement_pre(il_statement* s, traversal_control*) {
  switch (s->kind) {
    case stmk_range_based_for:
      not_lowered("range-based for statements");
    case stmk_for_each:
      not_lowered("for each statements");
    case stmk_microsoft_try:
      not_lowered("try blocks");
    default:
      return;
  }
}

void dynamic_init_pre(il_dynamic_init* d, traversal_control*) {
  // The object needs its destructor run when its lifetime ends.
  if (d->routine) not_lowered("destructor calls");
  switch (d->init_kind) {
    case dik_none:
    case dik_constant:
    case dik_expression:
    case dik_nonconstant_aggregate:
      break;
    default:
      not_lowered("constructor initializations");
  }
  if (d->variable) check_type(d->variable->type);
  if (d->init_kind == dik_constant && d->value) lower_member_pointer_constant(static_cast<il_constant*>(d->value));
}

void constant_pre(il_constant* c, traversal_control* b) {
  if (aggregates_lowered.count(c)) {
    b->skip = 1;
    return;
  }
  if (c->kind == ck_ptr_to_member) lower_member_pointer_constant(c);
  if (c->kind != ck_address) return;
  if (c->address.base_kind == abk_typeid) {
    // typeid of a type, folded to an address: the type's object.
    il_type* type = c->type;
    retarget_variable_address_constant(c, type_info_object(static_cast<il_type*>(c->address.base)));
    c->type = type;
  } else if (c->address.base_kind == abk_cli_typeid || c->address.base_kind == abk_uuidof) {
    not_lowered("the addresses of __uuidof and C++/CLI typeid objects");
  }
}

traversal_control lowering_control() {
  traversal_control block;
  clear_traversal_control(&block);
  block.expr_pre_hook = expr_pre;
  block.expr_post_hook = expr_post;
  block.statement_pre_hook = statement_pre;
  block.dynamic_init_pre_hook = dynamic_init_pre;
  block.constant_pre_hook = constant_pre;
  // The constants of expressions too: their addresses may need lowering.
  block.visit_constants = 1;
  return block;
}

}  // namespace

namespace {

// The variables of a routine's scopes: their types, and the local statics'
// initializers.
void lower_local_variables(il_scope* scope) {
  check_nesting_depth("block");
  for (il_variable* v = scope->automatic_variables; v; v = v->next) check_type(v->type);
  for (il_variable* v = scope->variables; v; v = v->next) lower_static_variable(v);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) lower_local_variables(nested);
}

}  // namespace

namespace {

void collect_local_statics(il_scope* scope, std::vector<il_variable*>* out) {
  for (il_variable* v = scope->variables; v; v = v->next)
    if (v->sclass == sc_static && v->header.name) out->push_back(v);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) collect_local_statics(nested, out);
}

// The statics of a routine are named after it, numbered by name in the
// order they are declared.
void name_local_statics(il_routine* routine, il_scope* scope) {
  std::vector<il_variable*> statics;
  collect_local_statics(scope, &statics);
  std::stable_sort(statics.begin(), statics.end(), [](il_variable* a, il_variable* b) {
    return a->header.position.seq < b->header.position.seq;
  });
  std::map<std::string, int> seen;
  const char* routine_name = routine->header.external_name ? routine->header.external_name : routine->header.name;
  // Those of a routine that every unit using it defines are one object
  // for all the units (and their guards too): weak global symbols.
  const bool shared = routine_defined_in_every_unit(routine);
  for (il_variable* v : statics) {
    if (!v->header.external_name) {
      const int index = seen[v->header.name]++;
      v->header.external_name = copy_string_to_il(mangled_name_of_local_static(v, routine_name, index).c_str(), true);
    }
    if (shared && std::strncmp(v->header.external_name, "_Z", 2) == 0) v->variable_flags[7] |= vf7_weak;
  }
}

}  // namespace

void lower_full_expression(il_expr_node* expr) { lower_full_expression_keeping(expr, nullptr, nullptr); }

void note_conditional_operands(il_expr_node* question) {
  if (full_expressions.empty()) return;
  for (il_expr_node* o = first_operand(question)->next; o; o = o->next)
    full_expressions.back()->conditional_roots.insert(o);
}

il_expr_node* temporary_referred_to(il_expr_node* expr) {
  il_expr_node* e = expr;
  while (e && e->kind == enk_operation) {
    switch (e->operation.op) {
      case eok_reference: case eok_lvadj: case eok_parens: case eok_base_class_cast: case eok_dot_field:
      case eok_lvalue_cast:
        e = first_operand(e);
        continue;
      case eok_comma:
        e = first_operand(e)->next;
        continue;
      case eok_subscript: {
        // An element of an array member of a temporary is part of it.
        il_expr_node* array = first_operand(e);
        if (!array || array->kind != enk_operation || array->operation.op != eok_array_to_pointer) return nullptr;
        e = first_operand(array);
        continue;
      }
      case eok_question:
        // Both branches' temporaries would live as long as the reference;
        // arms that designate objects bind none.
        if (is_class_type(e->type) && expr_is_glvalue(e)) {
          il_expr_node* second = first_operand(e)->next;
          if (temporary_bound_by(second) || temporary_bound_by(second->next))
            not_lowered("conditional expressions of class objects bound to references");
        }
        return nullptr;
      default:
        return nullptr;
    }
  }
  return e && e->kind == enk_temp_init && e->dynamic_init ? e : nullptr;
}

il_expr_node* temporary_bound_by(il_expr_node* expr) {
  il_expr_node* e = temporary_referred_to(expr);
  return e && e->dynamic_init->routine ? e : nullptr;
}

il_expr_node* list_elements_taken_by(il_expr_node* value) {
  while (value && value->kind == enk_operation &&
         (value->operation.op == eok_cast || value->operation.op == eok_parens || value->operation.op == eok_address_of))
    value = first_operand(value);
  if (!value || value->kind != enk_temp_init || !value->dynamic_init) return nullptr;
  il_type* type = skip_typerefs(value->type);
  return type && type->kind == tk_array ? value : nullptr;
}

namespace {

void temporaries_kept_by_initialization(il_dynamic_init* d, const std::function<void(il_expr_node*)>& keep);

void for_each_temporary_kept_in(il_constant* c, const std::function<void(il_expr_node*)>& keep) {
  if (!c) return;
  check_nesting_depth("initializer");
  if (c->kind == ck_aggregate) {
    for (il_constant* e = aggregate_first_element(c); e; e = e->next) for_each_temporary_kept_in(e, keep);
    return;
  }
  temporaries_kept_by_initialization(c->kind == ck_dynamic_init ? c->dynamic_init : nullptr, keep);
}

// Those an object's or member's initialization keeps: an aggregate's, or
// the temporary a reference binds and those it keeps.
void temporaries_kept_by_initialization(il_dynamic_init* d, const std::function<void(il_expr_node*)>& keep) {
  if (!d || !d->value) return;
  if (d->init_kind == dik_nonconstant_aggregate) {
    for_each_temporary_kept_in(static_cast<il_constant*>(d->value), keep);
    return;
  }
  if (d->init_kind != dik_expression) return;
  auto* value = static_cast<il_expr_node*>(d->value);
  il_expr_node* kept = list_elements_taken_by(value);
  if (!kept && is_reference_type(skip_typerefs(value->type))) kept = temporary_referred_to(value);
  if (!kept) return;
  keep(kept);
  for_each_temporary_kept_by(kept->dynamic_init, keep);
}

}  // namespace

void for_each_temporary_kept_by(il_dynamic_init* init, const std::function<void(il_expr_node*)>& keep) {
  if (init && init->init_kind == dik_nonconstant_aggregate)
    for_each_temporary_kept_in(static_cast<il_constant*>(init->value), keep);
}

std::vector<il_expr_node*> keep_member_temporaries_to_constructor_end(il_dynamic_init* init) {
  std::vector<il_expr_node*> kept;
  temporaries_kept_by_initialization(init, [&kept](il_expr_node* t) {
    kept_to_constructor_end.insert(t);
    kept.push_back(t);
  });
  return kept;
}

namespace {

// Lowers `expr` as the innermost full expression (`full`, pushed by the
// caller), ends it and destroys its temporaries at its end.
void lower_as_full_expression(il_expr_node* expr, full_expression_state* full) {
  traversal_control marks;
  clear_traversal_control(&marks);
  marks.expr_pre_hook = mark_conditional_operands;
  traverse_expr(expr, &marks);
  traversal_control block = lowering_control();
  traverse_expr(expr, &block);
  full_expressions.pop_back();
  destroy_temporaries(expr, full);
}

void note_destroyed_temporary(il_expr_node* e, traversal_control* block) {
  if (e->kind != enk_temp_init || !e->dynamic_init || !e->dynamic_init->routine) return;
  if (reinterpret_cast<const full_expression_state*>(block->hook_data[0])->extended.count(e)) return;
  block->result = 1;
  block->stop = 1;
}

}  // namespace

void lower_full_expression_keeping(il_expr_node* expr, il_expr_node* bound, std::vector<kept_temporary>* kept,
                                   il_variable** bound_variable) {
  full_expression_state full;
  full.bound = bound;
  if (bound) full.extended.insert(bound);
  if (kept && bound) for_each_temporary_kept_by(bound->dynamic_init, [&full](il_expr_node* t) { full.extended.insert(t); });
  full.cleanup_on_entry = full.cleanup = statement_eh_cleanup();
  full_expressions.push_back(&full);
  lower_as_full_expression(expr, &full);
  if (kept) *kept = std::move(full.kept);
  // A temporary bound to a constructor's member made where no statement
  // keeps it would never be destroyed.
  else if (std::any_of(full.kept.begin(), full.kept.end(), [bound](const kept_temporary& k) { return k.node != bound; }))
    not_lowered("temporaries bound to members initialized in this form");
  if (bound_variable) *bound_variable = full.bound_variable;
}

void lower_initializer_apart(il_expr_node* expr, std::vector<kept_temporary>* kept, il_expr_node** before,
                             il_expr_node** after) {
  full_expression_state full;
  full.value_apart = true;
  full.cleanup_on_entry = full.cleanup = statement_eh_cleanup();
  // A class temporary the object is made from is the object: the
  // temporaries bound to its reference members live as long as it does.
  il_expr_node* object = expr;
  object = without_parens(object);
  if (object->kind == enk_temp_init && is_class_type(object->type))
    for_each_temporary_kept_by(object->dynamic_init, [&full](il_expr_node* t) { full.extended.insert(t); });
  full_expressions.push_back(&full);
  lower_as_full_expression(expr, &full);
  *kept = std::move(full.kept);
  *before = full.before;
  *after = full.after;
}

namespace {

// Whether the aggregate initializer makes temporaries destroyed at the end
// of its full expression (`full` has those it keeps).
bool aggregate_destroys_temporaries(il_dynamic_init* d, full_expression_state* full) {
  if (d->init_kind != dik_nonconstant_aggregate || !d->value) return false;
  for_each_temporary_kept_by(d, [full](il_expr_node* t) { full->extended.insert(t); });
  traversal_control scan;
  clear_traversal_control(&scan);
  scan.expr_pre_hook = note_destroyed_temporary;
  scan.hook_data[0] = reinterpret_cast<uintptr_t>(full);
  traverse_constant(static_cast<il_constant*>(d->value), &scan);
  return scan.result != 0;
}

// The aggregate's initialization of `target` as one expression, each
// element built joining the cleanups of the full expression it is lowered
// in (open now, or the one its statement is lowered in later).
il_expr_node* aggregate_as_expression(il_dynamic_init* d, const init_target& target, int variant) {
  const bool allowed = allow_aggregate_element_cleanups_in_expression(true);
  il_expr_node* expr = statements_as_expression(lower_initialization(d, target, variant));
  allow_aggregate_element_cleanups_in_expression(allowed);
  return expr;
}

}  // namespace

il_expr_node* lower_aggregate_in_full_expression(il_dynamic_init* d, const init_target& target,
                                                 std::vector<kept_temporary>* kept) {
  full_expression_state full;
  if (!aggregate_destroys_temporaries(d, &full)) return nullptr;
  full.cleanup_on_entry = full.cleanup = statement_eh_cleanup();
  full_expressions.push_back(&full);
  il_expr_node* expr = aggregate_as_expression(d, target, cdv_complete);
  lower_as_full_expression(expr, &full);
  *kept = std::move(full.kept);
  return expr;
}

il_statement* aggregate_as_full_expression(il_dynamic_init* d, const init_target& target, int variant) {
  full_expression_state full;
  if (!aggregate_destroys_temporaries(d, &full)) return nullptr;
  return make_expr_statement(aggregate_as_expression(d, target, variant));
}

void check_lowered_type(const il_type* type) { check_type(type); }

il_variable* lower_class_argument_temporary(il_expr_node* argument) {
  il_expr_node* e = argument;
  e = without_parens(e);
  if (!passed_by_address(e->type) || e->kind != enk_temp_init) return nullptr;
  lower_temporary_where_met(e);
  if (!is_lowered_temporary(e)) return nullptr;
  // *(initialization, &t)
  il_expr_node* address = first_operand(first_operand(e))->next;
  return first_operand(address)->variable;
}

il_expr_node* guard_in_full_expression(il_variable* flag, il_expr_node* action) {
  if (full_expressions.empty() || !exceptions_enabled()) return nullptr;
  full_expression_state* full = full_expressions.back();
  // Linked into the chain where the traversal meets the marker, after the
  // temporaries evaluated before it (a placement argument's among them:
  // unwinding runs the guard first, then destroys them).
  eh_cleanup* cleanup = make_eh_cleanup(nullptr, make_expr_statement(flag_test(flag, action)));
  il_expr_node* marker = make_cleanup_marker_expression(cleanup);
  pending_temporary guard{};
  guard.cleanup = cleanup;
  guard.element = true;
  full->constructing[marker] = guard;
  full->eh_flags.push_back(flag);
  return marker;
}

il_expr_node* element_cleanup_in_full_expression(il_statement* destruction, il_variable** flag) {
  *flag = make_temporary(lowered_int_type());
  eh_cleanup* cleanup = make_eh_cleanup(nullptr, make_expr_statement(flag_test(*flag, statements_as_expression(destruction))));
  il_expr_node* marker = make_cleanup_marker_expression(cleanup);
  pending_temporary element{};
  element.cleanup = cleanup;
  element.element = true;
  if (full_expressions.empty()) {
    deferred_elements[marker] = {element, *flag};
  } else {
    full_expressions.back()->eh_flags.push_back(*flag);
    full_expressions.back()->constructing[marker] = element;
  }
  return make_comma_node(assignment(make_variable_lvalue_node(*flag), make_int_constant_node(1, ik_int)), marker);
}

void bind_temporary_to_static_reference(il_expr_node* bound, il_variable* reference) {
  static_bindings[bound] = {reference, static_binding_counts[reference]++};
}

void lower_routine_body(il_routine* routine) {
  if (!routine || routine->region == 0 || is_generated_routine(routine)) return;
  il_scope* scope = scope_of_region(routine->region);
  if (!scope || !scope->body) return;
  for (il_variable* p = scope->parameters; p; p = p->next) check_type(p->type);
  name_local_statics(routine, scope);
  lower_local_variables(scope);
  lower_local_static_member_pointers(scope);
  const il_type* type = skip_typerefs(routine->type);
  if (type && type->kind == tk_routine) check_type(type->routine.return_type);
  il_scope* saved = lowered_function_scope;
  lowered_function_scope = scope;
  lower_exception_specification(routine);
  lower_routine_statements(routine, scope);
  lowered_function_scope = saved;
  // The other variants call this one.
  make_ctor_dtor_variants(routine);
  make_deleting_destructor(routine);
}

void lower_aggregate_elements(il_constant* aggregate) {
  if (!aggregate || aggregates_lowered.count(aggregate)) return;
  traversal_control block = lowering_control();
  traverse_constant(aggregate, &block);
  aggregates_lowered.insert(aggregate);
}

void lower_static_variable(il_variable* v) {
  check_type(v->type);
  lower_member_pointer_variable(v);
  // A static data member defined in this unit is an external definition.
  if (entity_is_class_member(&v->header) && v->sclass == sc_extern && (v->variable_flags[6] & vf6_defined))
    v->sclass = sc_unspecified;
  // A definition without initializer is a definition of zeros (C++ has
  // no tentative definitions), "int S::x;" too.
  if (v->sclass == sc_unspecified && v->init_kind == 0 && !v->header.enclosing_routine) v->init_kind = 3;
  if (v->init_kind == 1 && v->init_value) {
    il_dynamic_init constant{};
    constant.init_kind = dik_constant;
    constant.value = v->init_value;
    if (aggregate_leaves_out_constructed_parts(&constant, v->type))
      not_lowered("static aggregates leaving out members of classes with constructors");
    traversal_control block = lowering_control();
    traverse_constant(static_cast<il_constant*>(v->init_value), &block);
  }
}

namespace {

// The routine types that already have their "this" parameter first.
std::unordered_set<const il_routine_type_supplement*> types_with_this;

// A non-static member function takes its object's address as its first
// parameter, in its type and in its scope.
void give_routine_type_this(il_type* routine_type) {
  il_type* type = skip_typerefs(routine_type);
  if (!type || type->kind != tk_routine) return;
  il_routine_type_supplement* sup = type->routine.routine_supplement;
  if (!sup || !sup->this_class) return;
  if (types_with_this.insert(sup).second) {
    il_type* this_type = this_pointer_type(type);
    if (!this_type) not_lowered("member functions of this class");
    il_param_type* p = make_param_type(this_type);
    p->next = sup->first_param;
    sup->first_param = p;
  }
}

}  // namespace

bool parameter_passed_by_address(const il_variable* parameter) { return parameters_by_address.count(parameter) != 0; }

bool param_type_passed_by_address(const il_param_type* parameter) {
  return param_types_by_address.count(parameter) != 0;
}

bool routine_type_has_this(const il_type* routine_type) {
  const il_type* type = skip_typerefs(routine_type);
  return type && type->kind == tk_routine && types_with_this.count(type->routine.routine_supplement) != 0;
}

namespace {

void add_this_parameter(il_routine* r) {
  il_type* type = skip_typerefs(r->type);
  if (!type || type->kind != tk_routine) return;
  il_routine_type_supplement* sup = type->routine.routine_supplement;
  if (!sup || !sup->this_class) return;
  give_routine_type_this(type);
  il_scope* scope = r->region ? scope_of_region(r->region) : nullptr;
  il_variable* self = scope ? scope->this_parameter : nullptr;
  if (self && scope->parameters != self) {
    self->next = scope->parameters;
    scope->parameters = self;
  }
}

// Classes with destructors passed by value: their parameters are the
// addresses of the caller's copies, in the routine's type and its scope.
void pass_classes_by_address(il_routine* r) {
  il_type* type = skip_typerefs(r->type);
  il_routine_type_supplement* sup = type && type->kind == tk_routine ? type->routine.routine_supplement : nullptr;
  if (!sup) return;
  pass_parameters_by_address(sup);
  il_scope* scope = r->region ? scope_of_region(r->region) : nullptr;
  for (il_variable* v = scope ? scope->parameters : nullptr; v; v = v->next)
    if (!parameters_by_address.count(v) && passed_by_address(v->type)) {
      v->type = make_pointer_type(v->type);
      parameters_by_address.insert(v);
    }
}

}  // namespace

void lower_scope_code(il_scope* file_scope) {
  types_with_this.clear();
  types_by_address.clear();
  parameters_by_address.clear();
  param_types_by_address.clear();
  static_bindings.clear();
  static_binding_counts.clear();
  deferred_elements.clear();
  aggregates_lowered.clear();
  // Names first: they are made from the types as written.
  {
    naming_batch batch;
    // Debug information describes every member of a class it lists: then
    // even the members never called are named.
    const bool debug_info = ctrl_num(CTRL_g) != 0;
    for (il_routine* r = file_scope->routines; r; r = r->next) {
      if (routine_named_only(r) || (!debug_info && implicit_member_never_called(r) && routine_needs_mangled_name(r)))
        continue;
      mangle_routine_name(r);
      name_ctor_dtor_variants(r);
    }
    name_virtual_table_entries();
    for (il_variable* v = file_scope->variables; v; v = v->next) mangle_variable_name(v);
  }
  for (il_routine* r = file_scope->routines; r; r = r->next) {
    add_this_parameter(r);
    pass_classes_by_address(r);
    add_construction_parameters(r);
  }
  for (il_variable* v = file_scope->variables; v; v = v->next) lower_static_variable(v);
  for (il_routine* r = file_scope->routines; r; r = r->next) {
    // Every unit that uses an inline function or a template instance
    // defines it: the copies are weak, so that the linker keeps one.
    if (r->region && routine_defined_in_every_unit(r)) r->routine_flags[13] |= rf13_weak;
    lower_routine_body(r);
  }
  // The dynamic initializations of the file scope and its namespaces.
  make_unit_init_routines(file_scope);
}
