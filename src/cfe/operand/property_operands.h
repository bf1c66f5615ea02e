// Microsoft __declspec(property) members used as operands. Naming such a
// member makes a property operand (the object it was named through and the
// index arguments given with it); reading it calls the member's "get"
// function, assigning to it its "put" function with the value as the last
// argument. Compound assignments and increments read, operate and assign,
// evaluating the object and the indexes once.
#pragma once

#include "cfe/lex/tokens.h"

struct operand;
struct fe_symbol;
struct il_field;
struct source_position;

// The property member selected from the object (after its conversion to
// the member's class; a pointer for "->").
void make_property_operand(operand* object, il_field* field, operand* result);

// The "get" (or "put") function the property names, looked up in its
// class: a member function, an overload set or a member template; null
// otherwise, after 910/912 (no name given) or 911/913 (no such function)
// when report is set.
fe_symbol* find_property_accessor(fe_symbol* property, bool put, bool report, const source_position* pos);

// The property read through its "get" function, in place (an error
// operand when that fails; 28 where a constant is required).
void read_property_operand(operand* o);

// "property = value": the call of the "put" function.
void assign_property(operand* property, operand* value, operand* result);

// "property op= value" (op the plain operator) and "++"/"--" on a property:
// the value read, the operation, and the result assigned back.
void property_compound_assignment(operand* property, token_kind op, const source_position* op_pos,
                                  operand* value, operand* result);
void increment_property(operand* property, bool is_increment, const source_position* op_pos, operand* result);

// A property whose declared type is an array takes the subscript as an
// index argument: true when the index was attached to it.
bool property_takes_index(const operand* property);
void add_property_index(operand* property, operand* index);
