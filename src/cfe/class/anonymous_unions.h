// Anonymous unions and structs: their members become members of the
// enclosing class or scope.
#pragma once

#include "cfe/decl/decl_state.h"

struct fe_symbol;
struct il_field;
struct class_def_state;

// A field of anonymous class type just declared in a class. Each promoted
// symbol's data is the inner field and its supplement the symbol of the
// anonymous field that holds it, whose own supplement names the next
// anonymous level outward (null at the outermost).
void promote_anonymous_field_members(il_field* field, fe_symbol* field_symbol, class_def_state* class_state);
// An anonymous union object at namespace or block scope: an unnamed
// variable of the union type whose members become names of the scope.
void promote_anonymous_object(decl_parse_state* state);
// The unnamed variable that holds a member promoted out of an anonymous
// union object, or null (a member of a class's anonymous member).
fe_symbol* anonymous_object_of_member(fe_symbol* member);
// Whether the specifiers of a declaration without declarator name an
// anonymous member class (the member-declaration rules).
bool detect_anonymous_member(decl_parse_state* state);
