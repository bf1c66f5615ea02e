// Folding of __builtin_offsetof, __builtin_types_compatible_p and the type
// trait operators: an integer constant (0 or 1, or a byte offset), or a
// template-dependent constant while an operand type is dependent.
#pragma once

#include "cfe/diag/line_map.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"

// The codes of builtin operations (the numbering of the operators' names).
enum trait_code : uint8_t {
  tc_offsetof = 0,
  tc_has_assign = 1,
  tc_has_copy = 2,
  tc_has_nothrow_assign = 3,
  tc_has_nothrow_constructor = 4,
  tc_has_nothrow_copy = 5,
  tc_has_trivial_assign = 6,
  tc_has_trivial_constructor = 7,
  tc_has_trivial_copy = 8,
  tc_has_trivial_destructor = 9,
  tc_has_user_destructor = 10,
  tc_has_virtual_destructor = 11,
  tc_is_abstract = 12,
  tc_is_base_of = 13,
  tc_is_class = 14,
  tc_is_convertible_to = 15,
  tc_is_empty = 16,
  tc_is_enum = 17,
  tc_is_pod = 18,
  tc_is_polymorphic = 19,
  tc_is_union = 20,
  tc_types_compatible_p = 21,
  tc_intaddr = 22,
  tc_is_trivial = 23,
  tc_is_standard_layout = 24,
  tc_is_trivially_copyable = 25,
  tc_is_literal_type = 26,
  tc_has_trivial_move_constructor = 27,
  tc_has_trivial_move_assign = 28,
  tc_has_nothrow_move_assign = 29,
  tc_is_constructible = 30,
  tc_is_nothrow_constructible = 31,
  tc_has_finalizer = 32,
  tc_is_delegate = 33,
  tc_is_interface_class = 34,
  tc_is_ref_array = 35,
  tc_is_ref_class = 36,
  tc_is_sealed = 37,
  tc_is_simple_value_class = 38,
  tc_is_value_class = 39,
  tc_is_final = 40,
  tc_is_trivially_constructible = 41,
  tc_is_destructible = 42,
  tc_is_nothrow_destructible = 43,
  tc_is_trivially_destructible = 44,
  tc_is_nothrow_assignable = 45,
  tc_is_trivially_assignable = 46,
  tc_shuffle = 47,
  tc_complex = 48,
  tc_is_valid_winrt_type = 49,
  // g++'s keyword, which its library headers use.
  tc_is_assignable = 50,
  tc_last = 51,
};

// An enk_builtin_operation node: builtin.code and builtin.operands, a list
// of enk_type_operand nodes (offsetof: the class, then the designator
// expression over a null object). Answers 1 with *result filled (the
// dependent constant while a type is dependent, the error constant after
// an error was reported); 0 with *not_evaluated set when the operation
// stays an expression. keep_origin: the result's origin is the node.
int fold_type_trait(il_expr_node* e, il_constant* result, bool keep_origin, const source_position* position,
                    bool* not_evaluated);
int fold_offsetof(bool* not_constant, il_constant* result, il_expr_node* e, bool keep_origin,
                  const source_position* position);
int fold_class_property_trait(il_expr_node* e, il_constant* result, bool keep_origin,
                              const source_position* position, bool needs_complete);
// The form the expression parser calls: true when *result holds the value.
bool evaluate_builtin_operation(il_constant* result, bool keep_expression, il_expr_node* node,
                                const source_position* position);
