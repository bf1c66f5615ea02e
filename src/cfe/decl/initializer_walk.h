// The walk of brace-enclosed initializers: one aggregate constant per
// braced (or elided) level, elements in member or index order, designated
// elements, implicit fills, excess elements, and the special walks of
// strings, vectors and complex numbers. The walk state is init_walk_state.
#pragma once

#include "cfe/decl/decl_state.h"

struct expr_list;
struct expr_list_element;
struct il_field;

// The walk of a braced list for an object of *type (a deduced array bound
// replaces *type). list null: the list at the current token "{" is scanned
// and freed afterwards; otherwise the given list is walked quietly.
void initialize_from_braced_list(expr_list_element* list, il_type** type, init_walk_state* state,
                                 const source_position* position);

// "=" and one expression for an aggregate: the expression initializes it
// as if it stood in braces whose braces were elided.
void initialize_elided_aggregate(expr_list_element* element, il_type** type, init_walk_state* state,
                                 const source_position* position);

// The braced list the conversion layer hands over for an aggregate,
// array, vector or complex target: the constant or dynamic initialization
// in the result record, its failed flag on failure.
struct initializer_result;
void process_aggregate_initializer(initializer_result* result, expr_list_element* element, il_type* target,
                                   void* conversion, bool temporary);

// A character array initialized by a string literal (possibly in one pair
// of braces): true when the element was one, whether or not it fitted.
// *array_type takes the string's bound when it had none.
bool initialize_from_string_literal(expr_list_element* element, il_type** array_type, init_walk_state* state,
                                    il_constant** out);

// Turns the walk's constant into a dynamic initialization where the
// initialization needs one.
void finish_walk_result(init_walk_state* state);

// Message 2683 for an address constant that initializes a static object
// of another size.
void check_address_init_size(init_walk_state* state, il_constant* constant, il_field* field,
                             const source_position* position);

// Reports a message of the walk, or under quiet only notes an error.
void walk_diag(init_walk_state* state, int severity, int message, const source_position* position);

// An aggregate constant of the type.
il_constant* make_aggregate_constant(il_type* type, const source_position* position, bool braced);
// One value repeated count times.
il_constant* make_repeat_constant(il_constant* value, std::uint64_t count);
// A vector aggregate whose elements are constants becomes a vector
// constant.
void make_vector_constant(il_constant* aggregate);
// The array type with the element type of the array and the bound.
il_type* make_array_with_bound(il_type* array, std::uint64_t bound);

// The element type of a std::initializer_list instance (null for other
// types).
il_type* initializer_list_element_type(il_type* cls);
// List-initialization of a class first tries its initializer-list
// constructors (a std::initializer_list first parameter, by value or
// reference, the others defaulted) with the whole list as the one argument
// (an empty list only when the class has no default constructor): the
// constructor when one is chosen, else null.
fe_symbol* initializer_list_constructor(il_type* cls, expr_list_element* list, unsigned flags,
                                        const source_position* at);
// Whether "{}" initializes the class through an initializer-list
// constructor (it has no default constructor): then not value-initialized.
bool empty_list_takes_list_constructor(il_type* cls, const source_position* at);
// A new braced list that takes over the list's elements (the one argument
// of an initializer-list constructor).
expr_list_element* take_whole_braced_list(expr_list_element* list);
// List-initialization of an object of a class with constructors from the
// elements of a braced list (consumed): a std::initializer_list made from
// them, an initializer-list constructor given them all, or a constructor
// chosen for them as arguments. Null after a reported error.
il_dynamic_init* list_initialize_class_object(il_type* cls, expr_list* elements, unsigned flags,
                                              const source_position* pos);

// The pointer variable an aggregate's member initializers read as "this"
// (see il_constant's object_standin), made by the first that uses it.
struct il_variable;
il_variable* make_object_standin(il_type* cls);
