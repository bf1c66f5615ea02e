// The values of non-type template arguments that are not plain integers,
// for the debug information: the address of an object or a function (a
// pointer or a reference), a pointer to a data member or to a member
// function, a null pointer and nullptr.
#pragma once

struct PARAM;
struct il_constant;
struct il_type;

// Fills q, a value argument's record, from the argument k of a parameter
// declared with the type `declared` (null when unknown): its value and its
// spelling in the instance's name (its type is the caller's).  False for a
// kind of value it does not know.
bool tran_debug_template_value(const il_constant* k, il_type* declared, PARAM* q);
