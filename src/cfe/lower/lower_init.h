// Initializations in C form: the object a dynamic initialization sets up
// (a variable, the object a pointer designates, a base-class subobject or
// a member of one of them) and the statements that construct it: constant
// and expression assignments, zero fills, constructor calls, element-wise
// construction of arrays.
#pragma once

#include <cstdint>
#include <vector>

struct il_base_class;
struct il_constant;
struct il_dynamic_init;
struct il_expr_node;
struct il_field;
struct il_statement;
struct il_type;
struct il_variable;

struct path_step {
  il_base_class* base;  // a base-class subobject, or
  il_field* field;      // a member, or (neither) an array element:
  uint64_t index = 0;   // the element's number
};

struct init_target {
  il_variable* variable = nullptr;  // the root
  bool through_pointer = false;     // the root is the object the variable points to
  std::vector<path_step> path;
  // The sub-VTT a base-object constructor or destructor of a class with
  // virtual bases takes (used once).
  il_expr_node* vtt = nullptr;
};

init_target target_for_variable(il_variable* variable);
init_target target_through_pointer(il_variable* pointer);
il_type* designated_type(const init_target& target);
il_expr_node* designated_lvalue(const init_target& target);
il_expr_node* designated_address(const init_target& target);
// The number of elements of an array target (0: no array).
uint64_t designated_element_count(const init_target& target);

// The statements that carry out the initialization of the target (null
// when nothing is done at run time); variant is the constructor variant a
// constructor call uses.
il_statement* lower_initialization(il_dynamic_init* init, const init_target& target, int variant);
// Whether zero-initializing the type writes nothing: an empty class, a
// class or array made only of such (their bytes may be another object's).
bool zeroing_writes_nothing(const il_type* type, int depth = 0);
// A value of the type has parts the static image of a structure cannot
// hold (virtual pointers, base subobjects): it is stored at run time.
bool class_value_needs_stores(const il_type* type, int depth = 0);
// The initialization of the target by the class temporary the value is,
// or yields after the left sides of commas, or yields on each arm of a
// conditional (one constructor call runs, on the target itself); null for
// another value.
il_statement* elided_initialization(il_expr_node* value, const init_target& target, int variant);
// The statements of a lowered initialization as one expression (null for
// none): expression statements, initializations of plain variables and
// blocks without a scope of their own; another statement stops the run as
// the lowering of the named construct not available.
il_expr_node* statements_as_expression(il_statement* list, const char* construct);
// Whether an element of the aggregate is constructed or destroyed.
bool aggregate_has_cplusplus_elements(il_constant* c);
// Whether the initialization is an aggregate initializer of expressions
// whose elements are all plain values (no constructor runs, none is left
// to one): the translator builds it, in a temporary as well.
bool aggregate_built_by_translator(il_dynamic_init* init, il_type* type);
// The aggregate initializer carried out on the variable, as an expression
// (the variable, an lvalue); its elements are lowered where it is.
il_expr_node* aggregate_built_in(il_dynamic_init* init, il_variable* variable);
// Whether the temporary's initialization is one aggregate_built_in made
// (once: the answer is given for the first asking only).
bool take_built_aggregate(const il_dynamic_init* init);
// Whether aggregate initializers built from now on give each element
// already built a cleanup (the caller keeps its current cleanup in step
// with the markers of the statements); returns the previous setting.
bool allow_aggregate_element_cleanups(bool allow);
// The same for initializations lowered inside a full expression (a
// temporary's, a new-expression's object): each element's cleanup joins
// the full expression's.
bool allow_aggregate_element_cleanups_in_expression(bool allow);
// Whether the initialization is an aggregate initializer of constants that
// leaves out members or elements a default constructor must set up.
bool aggregate_leaves_out_constructed_parts(const il_dynamic_init* init, il_type* type);
// The statements that destroy the target (null when none).
il_statement* destroy_target(il_dynamic_init* init, const init_target& target, int variant);
