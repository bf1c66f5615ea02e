// The target's hooks into the front end's declarations: the builtin
// routines and types declared for every translation unit in GNU and
// Microsoft modes, and the base type of "__builtin_va_list".
#pragma once

struct il_type;
struct il_routine;
struct source_position;

// Declares the GNU, atomic and Microsoft builtins of the unit's mode.
void declare_target_builtins();
// The base type of "__builtin_va_list" (and of va_list when nothing else
// gives one).
il_type* builtin_va_list_base_type();
// The typedef "__builtin_va_list" declared for the unit (null before).
il_type* builtin_va_list_type();
