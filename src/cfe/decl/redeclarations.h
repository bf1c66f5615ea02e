// Redeclaration compatibility: the type of a redeclared object or
// function against the earlier one, merged into their composite type.
#pragma once

#include "cfe/decl/decl_state.h"

struct il_type;
struct il_routine;

// A variable redeclared: true when compatible; the composite type is left
// in the state's declared type (and given to the variable).
bool check_variable_redeclaration_type(decl_parse_state* state, il_variable* variable,
                                       const source_position* position);
// A C function redeclared with another type: true when the new
// declaration can go on with the routine (whose type is then updated).
bool check_function_redeclaration(il_routine* routine, il_type* new_type, bool is_definition,
                                  const source_position* position, fe_symbol* previous);
// C++: the routine of an existing routine or overload set that a function
// of the new type redeclares (the same parameter list); null when the new
// function overloads them all.
fe_symbol* find_redeclared_overload(fe_symbol* existing, il_type* new_type);
// C++: a function redeclared (a member defined outside its class too)
// with an exception specification the first declaration's does not match
// (538, 543).
void check_redeclared_exception_spec(il_routine* routine, il_type* new_type, const source_position* position,
                                     fe_symbol* previous);
// C++: the using-declaration symbol (itself or a member of the set) that
// names a function with the parameter list of the new type; null if none.
fe_symbol* find_using_declared_overload(fe_symbol* existing, il_type* new_type);
// The type recorded for an external declaration against a new one: the
// composite, or null after message 160.
il_type* check_previous_use_type(il_type* recorded, il_type* new_type, const source_position* position,
                                 bool is_function, fe_symbol* named = nullptr);
// C++ default arguments of a new declaration of a function against the
// earlier one: 308 for a default given twice, 307 for a parameter left
// without one after a parameter that has one (counting the earlier ones).
void check_default_arguments_redeclared(il_type* new_type, il_type* previous_type,
                                        const source_position* position);
// The defaults of a first declaration must end the list (307).
void check_default_arguments_at_end(il_type* type, const source_position* position);

// C++: the type a block-scope declaration gave its function in that block,
// whose default arguments belong to the block's symbol alone (declarations
// in different scopes have their own sets); null for other symbols. Calls
// through the symbol take their defaults from it.
il_type* block_declaration_type(const fe_symbol* symbol);
void set_block_declaration_type(fe_symbol* symbol, il_type* type);
// The block symbol's type with the defaults of a redeclaration in the same
// block added.
il_type* merge_block_default_arguments(const fe_symbol* symbol, il_type* new_type);
