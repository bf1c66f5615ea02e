// C99 complex and imaginary values in C form: a complex value becomes a
// structure of its two parts ("_Complex_float", "_Complex_double",
// "_Complex_long_double", member "_Vals"), its arithmetic, comparisons and
// conversions calls of the run-time's __c99_ routines, an imaginary value
// the real value of its precision. Runs on C units of its own and on C++
// units after their lowering.
#pragma once

struct il_scope;

// Whether the unit has complex or imaginary types to lower.
bool complex_lowering_needed();
// Rewrites the complex and imaginary code and data of the (flattened) file
// scope, then turns the shared complex and imaginary types into typerefs
// to their C forms.
void lower_complex_unit(il_scope* file_scope);
// Operators only complex and imaginary operands have: the C++ lowering
// leaves them to lower_complex_unit.
bool is_complex_only_operator(int op);
