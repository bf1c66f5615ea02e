// Which types and entities belong to this unit alone. Their objects and
// routines are local symbols: another unit may use the same names for its
// own, and the linker must not merge the two.
#pragma once

struct il_type;
struct il_routine;
struct il_variable;

// The class or enumeration is the unit's own: declared in an unnamed
// namespace, local to a function that only this unit defines, unnamed at
// namespace scope without a typedef name, a closure type outside any
// function, a template instance over such a type, or a member of one.
bool class_is_unit_local(const il_type* cls);
// The type is, points to or is built from a class or enumeration that is
// the unit's own.
bool involves_unit_local_type(const il_type* type);
// The routine or variable of the file scope belongs to this unit alone by
// its names: a member of a class of the unit's own, a template instance
// over such a type, or one whose type involves such a type (no other unit
// can name it).
bool routine_is_unit_local(const il_routine* r);
bool variable_is_unit_local(const il_variable* v);
