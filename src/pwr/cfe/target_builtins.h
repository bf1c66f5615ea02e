// The target's hooks into the front end's declarations: the builtin
// routines and types declared for every translation unit in GNU and
// Microsoft modes, and the base type of "__builtin_va_list".
#pragma once

#include <cstdint>

struct il_type;
struct il_routine;

// Declares the va_list typedef, the GNU and atomic builtins (GNU modes)
// and the Microsoft debugging routines of the unit's mode.
void declare_target_builtins();
// Declares the target's intrinsics whose variants are built (one
// prototype each), before the unit's first declaration.
void declare_intrinsics();
// The base type of "__builtin_va_list".
il_type* builtin_va_list_base_type();
// The typedef "__builtin_va_list" of the unit (null when none).
il_type* builtin_va_list_type();
// The C library routine a library-equivalent builtin's number stands for
// ("memcmp" for __builtin_memcmp), or null for any other number.
const char* library_builtin_routine(std::uint16_t number);
// A routine of the type declared at file scope under the name.
il_routine* declare_target_routine(const char* name, il_type* routine_type);
// A builtin routine: its number and type (shape letters of
// gnu_builtins.def), optionally not returning.
il_routine* declare_builtin_by_id(const char* name, std::uint16_t number, const char* shape, bool no_return);
