// Type copies and the small type utilities other parts call often:
// copying a type entry into another, variants of routine types, removing
// qualifiers and rvalue types, and the tests that classify a routine as a
// default, copy or move constructor, a copy assignment or main.
#pragma once

#include <cstdint>

#include "cfe/il/il_types.h"

struct il_expr_node;
struct il_routine;
struct il_field;

// Copies a type entry over another and repairs what must not be shared:
// the destination keeps its next link and gets its own supplement and
// parameter list; default arguments are dropped unless keep_defaults.
void copy_type_into(const il_type* source, il_type* destination, bool keep_defaults);
void copy_type_with_flags(const il_type* source, il_type* destination);
il_param_type* copy_param_type_list(const il_param_type* first, bool keep_defaults, int count);
il_type* copy_routine_type(il_type* t, bool keep_defaults);
// Copies only when there is something to remove, else t itself.
il_type* routine_type_without_default_args(il_type* t);
il_type* routine_type_without_param_flags(il_type* t);
il_type* routine_type_without_this_class(il_type* t);
// A deduced type (template argument, auto) of a function, or of a pointer
// or reference to one, without its exception specification: it is no part
// of the type, only of the function's declaration.
il_type* deduced_type_without_exception_specification(il_type* t);
il_type* rebuild_array_with_element(il_type* array, il_type* element);
// Makes the chain of derived types above a routine type private; answers
// the routine type that may then be changed in place.
il_type* make_routine_type_editable(il_type** slot);

// Qualifiers and rvalue types.
il_type* remove_type_qualifiers(il_type* t);
il_type* rvalue_type(il_type* t);
il_type* pointed_to_rvalue_type(il_type* t);
il_type* pointed_to_rvalue_type_keep_ref(il_type* t);
il_type* member_access_type(const il_field* field, uint8_t qualifiers);
il_type* member_pointer_result_type(il_type* ptr_to_member, il_type* object);
void strip_common_qualifiers(il_type** a, il_type** b);
integer_kind array_element_integer_kind(const il_type* array);
il_type* make_marked_typeref(il_type* t, void* data);
il_type* make_unshared_ptr_to_member(il_type* cls);

// Routines.
int is_builtin_routine(const il_routine* r);
il_routine* routine_designated_by_expr(il_expr_node* e, il_expr_node** node);
int is_default_constructor(const il_routine* r, bool first_only);
struct copy_constructor_options {
  uint8_t* qualifiers;  // receives the referred type's qualifiers; may be null
  bool rvalue;
  bool allow_extra;
};
int is_copy_or_move_constructor_of(const copy_constructor_options& options, const il_type* routine_type,
                                   const il_type* cls);
int is_copy_constructor(const il_routine* r, const il_type* cls, bool allow_extra, uint8_t* qualifiers,
                        bool rvalue);
int first_param_is_rvalue_reference(const il_routine* r);
int is_move_constructor(const il_routine* r);
int is_copy_assignment_type_of(bool* base, bool* reference, const il_type* routine_type,
                               const il_type* cls, bool rvalue, uint8_t* qualifiers);
int is_copy_or_move_assignment_operator(uint8_t* qualifiers, const il_routine* r, bool* rvalue);
int is_move_assignment_operator(const il_routine* r);
int is_main_routine(const il_routine* r);

// The option that admits base classes as copy-assignment parameters.
extern bool base_class_copy_assignment_allowed;
