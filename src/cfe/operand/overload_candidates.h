// Overload candidates and implicit conversion sequences: one candidate per
// function that a call might name, one implicit conversion per argument
// saying how the argument converts to its parameter and how good that is
// (its rank), and the walk over the functions an overload set names.
// Class operands and parameters (user-defined conversions, copies of class
// objects, implied object arguments) are not handled here yet: they stop.
#pragma once

#include <cstdint>

#include "cfe/types/conversions.h"

struct fe_symbol;
struct il_param_type;
struct il_type;
struct operand;

// Ranks: lower is better.
enum : int {
  icr_exact = 0,
  icr_promotion = 1,
  icr_conversion = 2,
  icr_user_defined = 4,
  icr_ellipsis = 5,
  icr_error = 6,         // an error operand or parameter: accepted silently
  icr_no_conversion = 7,
};

struct standard_conversion_seq {
  fe_symbol* function_symbol;
  uint8_t operand_is_lvalue;
  uint8_t ambiguous;
  uint8_t class_copy;
  conversion_info info;
  uint8_t reference_qualification_added;
};

struct implicit_conversion {
  implicit_conversion* next;
  int rank;
  uint8_t extension;            // accepted only as a dialect extension
  uint8_t implicit_object;
  uint8_t ref_qualifier;        // of the implicit object's function: 0 none, 1 "&", 2 "&&"
  uint8_t constant_operand;
  uint8_t lvalue_transformed;   // array-to-pointer or function-to-pointer
  uint8_t binds_function_lvalue;
  uint8_t initializer_list_conversion;  // a braced list made a std::initializer_list
  uint8_t array_list_conversion;        // a braced list made an array (parameter_type binds it)
  uint8_t second_rank;          // user-defined: the rank after the conversion function
  conversion_info second_info;  // user-defined to a non-class type: that conversion
  uint32_t parameter_position;  // 1-based; 0 for the ellipsis
  il_type* parameter_type;      // null for the ellipsis
  standard_conversion_seq standard;
};

struct overload_candidate {
  overload_candidate* next;
  fe_symbol* function;
  fe_symbol* found_through;
  uint8_t disfavoured;
  uint8_t found_by_adl;
  uint8_t from_template;  // an instance of a function template
  uint8_t inherited;      // a constructor inherited from a base class
  implicit_conversion* conversions;  // one per argument, in argument order
  // A conversion function's: its result to the target, which breaks a tie
  // of the object arguments.
  implicit_conversion* result_conversion;
  // Selection working state.
  implicit_conversion* cursor;
  uint8_t contender;
  uint8_t best_somewhere;
};

implicit_conversion* alloc_implicit_conversion();
void free_implicit_conversions(implicit_conversion* chain);
overload_candidate* add_overload_candidate(overload_candidate** list, fe_symbol* function,
                                           fe_symbol* found_through, implicit_conversion* conversions);
void free_overload_candidates(overload_candidate* list);

// The functions a symbol names: an alias is followed to its target, an
// overload set yields its members in order, anything else itself once.
struct overload_set_iterator {
  fe_symbol* current;
  bool in_set;
  fe_symbol* binding;  // what named the last function: itself, an alias, a projection
};
fe_symbol* overload_set_iter_begin(fe_symbol* s, overload_set_iterator* it);
fe_symbol* overload_set_iter_next(overload_set_iterator* it);

// Whether an rvalue may bind to the reference type.
bool reference_binds_rvalue(const il_type* reference_type);

// The conversion of the operand (or, when source_type is given, of a value
// of that type) to the parameter type, filled into result; answers the rank.
int implicit_conversion_sequence(const operand* o, il_type* source_type, il_type* parameter_type,
                                 const il_param_type* parameter, implicit_conversion* result);

// The conversion of an object of the type (an lvalue or not) to the
// implicit object parameter of the member function: a reference to the
// function's class qualified like the function (an rvalue object binds to
// it as well). No conversion when the object is more qualified or of an
// unrelated class. A member a using-declaration brings into a class (named
// by that declaration's projection) takes that class's object instead.
void implicit_object_conversion(il_type* object_type, bool lvalue, fe_symbol* function, implicit_conversion* c,
                                const fe_symbol* named = nullptr);
