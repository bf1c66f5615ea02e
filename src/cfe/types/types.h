// Type predicates and accessors: the small, pure questions every part of
// the front end asks of types. Qualifiers, typedef names and attributes are
// tk_typeref layers around a type, so almost every question first follows
// that chain; the skipping variants say how far.
#pragma once

#include <cstdint>

#include "cfe/il/il_types.h"

// Language settings the type questions read, taken from the front-end
// settings when a unit starts (load_type_modes); the target's sizes and
// integer kinds are read from the target description directly.
struct type_mode_settings {
  bool cplusplus = false;
  bool cli_mode = false;  // C++/CLI or C++/CX
  bool cx_mode = false;
  bool microsoft_mode = false;
  bool microsoft_16 = false;
  bool gnu_c_mode = false;
  bool gnu_cpp_mode = false;
  bool multi_unit = false;
  bool wchar_t_is_keyword = false;
  bool unicode_char_types_are_keywords = false;  // char16_t, char32_t
  bool enums_count_as_integral = false;
  bool enums_like_classes = false;
  bool string_literals_are_const = false;
  bool far_data_default = false;
  bool far_code_default = false;
  bool vla_enabled = false;  // variable-length arrays supported
};
extern type_mode_settings type_modes;
void load_type_modes();

// --- Typeref skipping ---------------------------------------------------------------
il_type* skip_typerefs(const il_type* t);
il_type* skip_unqualified_typerefs(const il_type* t);
il_type* skip_unnamed_typerefs(const il_type* t);
il_type* skip_typerefs_keep_named(const il_type* t);
il_type* skip_unqualified_typerefs_keep_named(const il_type* t);
il_type* ptr_to_member_or_typeref_origin(const il_type* t);

// --- Kind tests (the whole typeref chain is skipped) ----------------------------------
int is_error_type(const il_type* t);
int is_void_type(const il_type* t);
int is_integer_type(const il_type* t);
int is_float_type(const il_type* t);
int is_imaginary_type(const il_type* t);
int is_complex_type(const il_type* t);
int is_complex_or_imaginary_type(const il_type* t);
int is_floating_point_type(const il_type* t);
int is_arithmetic_type(const il_type* t);
int is_any_pointer_kind_type(const il_type* t);
int is_routine_type(const il_type* t);
// A function type with cv-qualifiers or a ref-qualifier that is no class's
// member function type ("int(int) const &" of a typedef or type-id).
bool is_qualified_nonmember_routine_type(const il_type* t);
int is_array_type(const il_type* t);
int is_class_type(const il_type* t);
int is_class_or_struct_type(const il_type* t);
int is_union_type(const il_type* t);
int is_class_struct_union_or_array_type(const il_type* t);
int is_ptr_to_member_type(const il_type* t);
int is_template_param_type(const il_type* t);
int is_nullptr_type(const il_type* t);
int is_vector_type(const il_type* t);
int is_vecreg_type(const il_type* t);
int is_vector_or_vecreg_type(const il_type* t);
int is_float_vector_type(const il_type* t);
int always_false_type_test(const il_type* t);

// --- Integer, enumeration and character tests ---------------------------------------------
int is_integral_type(const il_type* t);
int is_signed_integer_type(const il_type* t);
int is_enum_type(const il_type* t);
int is_scoped_enum_type(const il_type* t);
int is_unscoped_enum_type(const il_type* t);
int is_integral_or_unscoped_enum_type(const il_type* t);
int is_bool_type(const il_type* t);
int is_plain_char_type(const il_type* t);
int is_narrow_char_type(const il_type* t);
int is_char_or_wchar_t_type(const il_type* t);
int is_ptrdiff_t_kind_type(const il_type* t);
int is_arithmetic_non_scoped_enum_type(const il_type* t);
int is_arithmetic_no_cpp_enum_type(const il_type* t);
int is_scalar_type(const il_type* t);
int is_arithmetic_pointer_or_nullptr_type(const il_type* t);

// --- Pointer and reference tests --------------------------------------------------------------
int is_pointer_type(const il_type* t);
int is_plain_pointer_type(const il_type* t);
int is_pointer_to_object_type(const il_type* t);
int is_pointer_to_unqualified_void_type(const il_type* t);
int is_ptr_to_object_or_handle_type(const il_type* t);
int is_pointer_or_reference_type(const il_type* t);
int is_reference_type(const il_type* t);
int is_native_reference_type(const il_type* t);
int is_lvalue_reference_type(const il_type* t);
int is_rvalue_reference_type(const il_type* t);
int is_non_rvalue_reference_type(const il_type* t);
int is_handle_type(const il_type* t);
int is_tracking_reference_type(const il_type* t);
int is_handle_or_tracking_reference_type(const il_type* t);
int is_interior_ptr_type(const il_type* t);
int is_pin_ptr_type(const il_type* t);
int pointer_types_same_flavor(const il_type* a, const il_type* b);
int reference_types_same_flavor(const il_type* a, const il_type* b);

// --- Object, completeness and class tests -------------------------------------------------------
// Whether the type is incomplete. A class template instance is made here
// (through the completer the template code sets) once its arguments are
// complete: before, the question may be asked in passing, by code that
// does not need the type complete.
int is_incomplete_type(const il_type* t);
// The same asked by a use that needs the type complete (a data member, a
// variable or parameter defined, sizeof, alignof, new, typeid, a temporary,
// arithmetic on a pointer to it, a type trait): the instance is made even
// over an argument still incomplete ("std::list<Node>" in Node), as is a
// kept member class of an instance.
int is_incomplete_type_for_use(const il_type* t);
void set_class_completer(void (*completer)(il_type* cls, bool needed));
int is_object_type(const il_type* t);
int is_complete_object_type(const il_type* t);
int is_incomplete_nullptr_type(const il_type* t);
int is_std_nullptr_t_type(const il_type* t);
int type_has_definition(const il_type* t);
int is_nondependent_class_type(const il_type* t);
int is_dependent_class_or_template_param(const il_type* t);
int is_class_like_or_dependent_type(const il_type* t);
int is_abstract_class_type(const il_type* t);
int is_class_template_instance_type(const il_type* t);
int class_has_virtual_function_table(const il_type* t);
int is_aggregate_type(const il_type* t);
int is_transparent_union_type(const il_type* t);
int is_literal_type(il_type* t);
int is_literal_or_dependent_type(il_type* t);
int is_scalar_or_marked_class_type(const il_type* t);
int type_involves_volatile(const il_type* t);
int is_auto_placeholder_type(const il_type* t);
int is_template_param_not_generic_type(const il_type* t);
int is_generic_param_type(const il_type* t);

// --- C++/CLI class tests -------------------------------------------------------------------------
int cli_class_kind(const il_type* t);  // 0 standard, 1 value, 2 ref, 3 interface
int is_managed_class_type(const il_type* t);
int is_native_class_type(const il_type* t);
int is_value_class_type(const il_type* t);
int is_ref_class_type(const il_type* t);
int is_interface_class_type(const il_type* t);
int is_ref_or_interface_class_type(const il_type* t);
int is_delegate_class_type(const il_type* t);
int is_generic_standin_class_type(const il_type* t);
int is_handle_to_class_type(const il_type* t);
int is_class_or_handle_to_class_type(const il_type* t);

// --- Arrays and character arrays ----------------------------------------------------------------
int is_unknown_bound_array_type(const il_type* t);
int array_has_dependent_bound_level(const il_type* t);
int array_has_zero_bound_level(const il_type* t);
int array_type_is_variable_length(const il_type* t, il_type** where);
int is_narrow_char_array_type(const il_type* t);
int is_wchar_t_array_type(const il_type* t);
int is_char16_t_array_type(const il_type* t);
int is_char32_t_array_type(const il_type* t);
int is_character_array_type(const il_type* t);
int is_character_array_or_dependent_type(const il_type* t);

// --- Accessors ------------------------------------------------------------------------------------
il_type* pointed_to_type(const il_type* t);
il_type* array_element_type(const il_type* t);
il_type* array_innermost_element_type(const il_type* t);
il_type* type_without_array_levels(il_type* t);
// The product of the element counts of every level (an unknown bound
// counts 0). A product beyond 64 bits sets *overflow and answers the
// largest value instead of a wrapped one.
uint64_t array_total_element_count(const il_type* t, int* overflow = nullptr);
il_type* ptr_to_member_class_type(const il_type* t);
il_type* ptr_to_member_member_type(const il_type* t);
il_type* derived_type_component(const il_type* t, int* has_component);
il_type* innermost_nonderived_type(il_type* t);
il_type* innermost_named_component_type(il_type* t);
il_type* vector_element_type(const il_type* t);
il_type* vecreg_to_vector_type(const il_type* t);
il_type* vector_boolean_kind_representative(il_type* t);

// --- Qualifiers, alignment and memory model ----------------------------------------------------------
uint8_t get_type_qualifiers(const il_type* t, int stop_at_arrays);
uint8_t get_type_qualifiers_with_memory_model(const il_type* t);
int has_extra_qualifiers(const il_type* a, const il_type* b);
int type_is_far(const il_type* t);
uint32_t type_alignment(const il_type* t);
int type_has_own_alignment(const il_type* t);
uint32_t max_alignment_along_typerefs(const il_type* t);
uint32_t array_max_alignment(const il_type* t);
int typeref_chain_has_name(const il_type* t);
// Records an alignment of the entry's own (alignment attribute); warning
// 1276 when the entry already carries one.
void set_type_alignment_attribute(const source_position* position, il_type* t,
                                  uint32_t alignment);
// The caller stands "in C" for the qualifier query outside C++: arrays are
// then not entered.
inline uint8_t get_type_qualifiers_for_language(const il_type* t) {
  return get_type_qualifiers(t, !type_modes.cplusplus);
}

// --- Base classes ---------------------------------------------------------------------------------
int classes_are_same(const il_type* a, const il_type* b);
// A key for hashing classes: classes_are_same(a, b) exactly when the keys
// of a and b are equal.
const void* class_identity(const il_type* cls);
il_base_class* find_direct_base_class(const il_type* cls, const il_type* base);
// C++ only: the first base record of the derived class whose class is the
// base; null when either class has no definition.
il_base_class* find_base_class_ext(const il_type* derived, const il_type* base,
                                   bool instantiate);
il_base_class* find_base_class(const il_type* derived, const il_type* base);
int class_derives_from(const il_base_class* a, const il_base_class* b);
int is_same_or_base_class(const il_type* a, const il_type* b);
int classes_are_related(const il_type* a, const il_type* b);
il_base_class* find_virtual_base_record(const il_type* cls, const il_type* base);
int integer_kinds_same_width(const il_type* a, const il_type* b);
int integer_types_same_size(const il_type* a, const il_type* b);

// --- Pointers to related classes, transparent unions, declared types ----------------------
struct il_expr_node;
struct il_constant;
struct base_derivation;
il_type* array_to_pointer_type(const il_type* t);
// For two pointers to classes: 1 and the base record when b's class is a
// base of a's (*direction 1) or a's is a base of b's (*direction 0).
int classes_related_by_pointers(const il_type* a, il_base_class** base, const il_type* b,
                                int* direction);
int classes_related_by_member_pointers(const il_type* a, il_base_class** base, const il_type* b,
                                       int* direction);
// After one native-reference level and typerefs: the same or equivalent
// types, a pointer to an unambiguous base, or a possible pointer (or
// handle) conversion from a to b.
int pointer_types_related(const il_type* a, const il_type* b);
// The subobject record of a base inside a class, by the record's flags
// and the derivation path.
il_base_class* find_base_class_subobject(const il_type* cls, const il_base_class* base,
                                         const base_derivation* path);
int shares_virtual_base_with(const il_type* cls, const il_base_class* base);
int transparent_union_has_member_type(const il_type* t, const il_type* union_type);
int is_transparent_union_match(const il_type* a, const il_type* b);
// The declared type of the object an expression designates, or null.
il_type* expression_declared_type(const il_expr_node* e);
il_type* expression_declared_type_ext(const il_expr_node* e, bool stop_at_value);
// The variable's type for the plain address of a variable, else null.
il_type* address_constant_variable_type(const il_constant* c);
il_type* this_pointer_type_for_class(il_type* cls);
il_type* this_pointer_type(il_type* routine_type);
int is_std_nothrow_t_type(const il_type* t);
// Error 1419 for a pointer to member whose member type involves a VLA;
// the type becomes the error type. Answers 1 then.
int check_ptr_to_member_of_vla(il_type* t, const source_position* position);
