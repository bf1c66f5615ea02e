// Default initialization of declarations without an initializer, and the
// checks of const objects, references and const members left without one.
#pragma once

struct fe_symbol;
struct il_dynamic_init;
struct il_statement;
struct il_variable;
struct il_type;
struct source_position;

// C++: builds the construction, zero constant or destructor record an
// object needs; false when the object was not handled here. A block's
// object gets the statement that initializes it.
bool default_initialize_declaration(fe_symbol* symbol, const source_position* position,
                                    il_statement** out_statement = nullptr);
// Reports what may not be default-initialized; with an out flag, only
// sets it to 1 where the report would be an error.
void check_default_initialization(il_type* type, fe_symbol* symbol, bool lenient, int* out_flag);

// C++11 and later: an object's default construction, value-initialization
// or aggregate of constructor calls that evaluates to a constant (an
// implicit default constructor that initializes every member by a
// constant, a constexpr one) is that constant, as constant initialization
// asks of a static: no constructor is called, nor written for it. Answers
// the initialization to use (the one given when it does not fold).
il_dynamic_init* fold_constant_construction(il_dynamic_init* init, il_variable* variable);

// The destructor of a class object (or of an array of them) that the
// initialization made: recorded on it and registered with the lifetime
// that ends the object (the block, the function's statics, the unit).
void note_object_destructor(il_variable* variable, il_dynamic_init* init);
