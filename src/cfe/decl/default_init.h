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

// The destructor of a class object (or of an array of them) that the
// initialization made: recorded on it and registered with the lifetime
// that ends the object (the block, the function's statics, the unit).
void note_object_destructor(il_variable* variable, il_dynamic_init* init);
