// Routine entities into function STs: one ST per IL routine for the file,
// with its name, storage class, the routine's attributes carried over into
// the flag words, its return TY and parameter records; and the set of
// library routines known not to throw.
#pragma once

#include <cstddef>
#include <vector>

struct ST;
struct TY;
struct il_routine;
struct il_scope;

// `unreferenced` (bit 0): the caller knows the routine lacks the front
// end's referenced mark.
ST* tran_routine_entity(il_routine* r, int unreferenced);
bool is_known_library_routine(size_t length, const char* name);
// Whether control nothrow names the routine (by its assembly name; a
// file-local routine is never named): its calls throw nothing.
bool routine_in_nothrow_list(il_routine* r);
// The routine of that name with a body in one of the file's units, else an
// external declaration of it with result `ret` and the parameter types;
// `cannot_throw` marks a declaration whose calls are in no call site.
ST* library_routine(const char* name, TY* ret, std::vector<TY*> params, bool cannot_throw);

// The body scope of a routine, null when it has none.
il_scope* routine_body_scope(const il_routine* r);
// The routine's assembly name as the translator writes it.
const char* routine_asm_name(il_routine* r);
// Whether the routine carries an attribute of that kind.
bool routine_has_attribute(const il_routine* r, int kind);
// Whether another unit's definition may replace the routine's at link time:
// made weak by its attribute or "#pragma weak" (the weak copies of inline
// functions and template instances are all alike). Its body then tells
// nothing of what its calls do: it is neither inlined nor read for facts.
bool routine_is_interposable(il_routine* r);

// The unit's "__va_funcx" routine ST, or null.
extern ST* va_funcx_st;
