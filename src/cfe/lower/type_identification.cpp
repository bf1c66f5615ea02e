/*
 * Turns dynamic_cast and typeid nodes into plain expressions made of temporaries, null tests,
 * table reads and run-time library calls. Where an operand is evaluated, its address is stored
 * once in a temporary and the later parts read only that, so side effects happen once. unless_null
 * builds the test both lowerings share, and the result overwrites the original node, so whatever
 * points at that node stays valid.
 */
#include "cfe/lower/type_identification.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/rtti_objects.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/types/types.h"

namespace {

il_expr_node* null_of(il_type* type) { return cast_to(make_int_constant_node(0, ik_int), type); }

// (t = value, t != 0 ? when_set : when_null), typed type.
il_expr_node* unless_null(il_variable* t, il_expr_node* value, il_expr_node* when_set, il_expr_node* when_null,
                          il_type* type) {
  // The assignment is the left side of the comma, so t is set before the test and before when_set
  // reads it. Both arms are linked in through next, so each must be a node that is in no other
  // operand list.
  il_expr_node* save = make_assignment_statement(make_variable_lvalue_node(t), value)->expression;
  il_expr_node* test = make_variable_rvalue_node(t);
  test->next = null_of(t->type);
  il_expr_node* condition = make_operation_node(eok_ne, lowered_int_type(), test);
  condition->next = when_set;
  when_set->next = when_null;
  return make_comma_node(save, make_operation_node(eok_question, type, condition));
}

il_expr_node* type_info_address(const il_type* type) {
  return cast_to(make_variable_address_node(type_info_object(type)), lowered_void_pointer_type());
}

}  // namespace

void lower_dynamic_cast(il_expr_node* e) {
  const bool reference = e->operation.op == eok_ref_dynamic_cast;
  il_expr_node* operand = first_operand(e);
  operand->next = nullptr;
  // The reference form names an object, so its address is taken and both forms go on as pointer
  // casts.
  il_expr_node* pointer = reference ? make_address_of_node(operand) : operand;
  il_type* source = skip_typerefs(pointed_to_type(pointer->type));
  il_type* result_pointer = reference ? make_pointer_type(e->type) : e->type;
  il_type* target = skip_typerefs(pointed_to_type(result_pointer));
  if (!class_has_virtual_function_table(source)) not_lowered("dynamic_cast of classes without virtual functions");
  il_variable* p = make_temporary(pointer->type);
  il_expr_node* converted = nullptr;
  if (is_void_type(target)) {
    // The complete object: the pointer moved by the offset to top.
    il_expr_node* bytes = cast_to(make_variable_rvalue_node(p), lowered_char_pointer_type());
    // Entry -2, two before the address point, is the offset to top: for a base subobject at offset
    // 16 it holds -16, which leads back to the start of the complete object.
    bytes->next = object_table_entry(make_variable_rvalue_node(p), source, -2);
    converted = cast_to(make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes), result_pointer);
  } else {
    il_routine* runtime_cast = get_runtime_routine("__dynamic_cast", lowered_void_pointer_type(), false);
    il_expr_node* args = cast_to(make_variable_rvalue_node(p), lowered_void_pointer_type());
    args->next = type_info_address(source);
    args->next->next = type_info_address(target);
    // The hint -1 makes no claim about where the source class lies in the target, so it fits every
    // pair of classes.
    args->next->next->next = cast_to(make_int_constant_node(-1, ik_int), table_entry_type());
    converted = make_routine_call(runtime_cast, args);
  }
  // The null test has to come before the conversion, because both kinds of conversion read the
  // object's table.
  if (!reference) {
    // A null pointer stays null; the library's null is a failed cast.
    replace_expr_node(e, unless_null(p, pointer, cast_to(converted, result_pointer), null_of(result_pointer),
                                     result_pointer));
    return;
  }
  // A failed reference cast calls __cxa_bad_cast.
  il_expr_node* save = make_assignment_statement(make_variable_lvalue_node(p), pointer)->expression;
  il_variable* r = make_temporary(lowered_void_pointer_type());
  il_expr_node* bad = make_routine_call(get_runtime_routine("__cxa_bad_cast", get_void_type(), false), nullptr);
  // __cxa_bad_cast throws, so the null after it is never used; it only gives this arm the pointer
  // type the other arm has.
  il_expr_node* checked = unless_null(r, converted, cast_to(make_variable_rvalue_node(r), result_pointer),
                                      make_comma_node(bad, null_of(result_pointer)), result_pointer);
  replace_expr_node(e, make_indirection_node(make_comma_node(save, checked)));
}

void lower_typeid(il_expr_node* e) {
  il_type* info_pointer = make_pointer_type(e->type);
  il_expr_node* object = e->typeid_part.expression;
  if (!object) {
    il_expr_node* address = make_variable_address_node(type_info_object(e->typeid_part.type));
    replace_expr_node(e, make_indirection_node(cast_to(address, info_pointer)));
    return;
  }
  // The object's table names its type information; a null pointer
  // indirected calls __cxa_bad_typeid.
  il_type* cls = skip_typerefs(object->type);
  il_expr_node* address = make_address_of_node(object);
  il_variable* p = make_temporary(address->type);
  // Entry -1, just before the address point, holds the type information's address. It is read
  // without a check here, so cls must have a virtual table.
  il_expr_node* entry = cast_to(object_table_entry(make_variable_rvalue_node(p), cls, -1), info_pointer);
  il_expr_node* bad = make_routine_call(get_runtime_routine("__cxa_bad_typeid", get_void_type(), false), nullptr);
  // For typeid(*q) the address taken is q itself, so a null q is caught here before its table is
  // read.
  il_expr_node* checked =
      unless_null(p, address, entry, make_comma_node(bad, null_of(info_pointer)), info_pointer);
  replace_expr_node(e, make_indirection_node(checked));
}
