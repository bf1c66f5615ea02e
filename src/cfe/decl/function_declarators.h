// Function declarators and parameter lists: the routine type of a "(...)"
// suffix with its parameters, and in C++ what follows the ")".
#pragma once

#include <cstdint>

#include "cfe/decl/declarators.h"

struct function_declarator_context {
  std::uint32_t options;       // the declarator's dco_ options
  decl_info* info;             // receives the parameters (may be null)
  bool in_declaration;         // the declarator names a declared entity
  name_locator* name;          // the declarator-id, when one was read
  il_type* member_class;       // a member function's class, or null
  bool is_constructor;
  bool is_destructor;
  bool default_arguments_forbidden;
  bool nested;                 // inside pointer or array declarators
  bool declares_function;      // not the type of a pointer, array or return
  bool lambda = false;         // a lambda's: "mutable" may follow the parameters
  bool mutable_seen = false;   // set when that "mutable" was read
  bool no_parameters = false;  // a lambda's specifiers with no "(...)" before them
};

// The current token follows "(" (consumed); reads the list through ")"
// and the C++ trailers. Answers the routine type, its return type open.
il_type* scan_function_declarator(decl_parse_state* state, function_declarator_context* context);
// "throw(types)" or "noexcept", "noexcept(constant)" (at its keyword): the
// routine type's exception specification (a lambda's follows "mutable").
// open_class: the class being defined whose member this is.
void scan_exception_specification(il_routine_type_supplement* rs, il_type* open_class = nullptr);

// Adjusts a parameter type: arrays and functions become pointers.
il_type* adjust_parameter_type(il_type* type);

// The checks of a routine's return type (91, 92, 1418, 817).
il_type* check_function_return_type(il_type* return_type, decl_parse_state* state, const source_position* position);

// How many parameter lists still being read enclose a parameter bound at
// this scope depth, its own list included: 0 once its list is closed (a
// trailing return type), 1 in a later parameter of the same list.
int parameter_list_level(int binding_depth);

// C: keeps in the declaration's record the tags and enumerators of the
// prototype scope at the depth, before it closes.
void keep_prototype_scope_names(decl_info* info, int depth);
// Enters the kept names in the current (function) scope: in a definition
// they belong to the body.
void enter_prototype_scope_names(const decl_info* info);
