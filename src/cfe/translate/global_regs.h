// Register variables: the register an asm name puts a variable in, and the
// unit's global register variables, checked and kept out of every
// routine's allocation.
#pragma once

struct il_scope;
struct il_variable;

// The register file ('r', 'f' or 'v') and hardware number of a register
// variable with an asm name; 0 for a variable without one, '?' for a name
// that is no register a value can live in.
char register_variable_reg(const il_variable* v, int* number);

// The register a global register variable lives in ("r14"), or nullptr
// for any other variable.
const char* global_register_name(const il_variable* v);

// Checks the file's global register variables (a callee-saved register of
// a file their type fits) and reserves their registers for every routine
// of the unit.
void tran_global_register_variables(il_scope* file);
