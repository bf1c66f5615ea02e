// dynamic_cast and typeid in C form: a cast to void* adds the offset to
// top from the object's table; any other run-time cast calls the run-time
// library's __dynamic_cast with the type information objects of the
// source and target classes (a failed reference cast calls
// __cxa_bad_cast); typeid of a polymorphic object reads the type
// information from its table (of a null pointer: __cxa_bad_typeid), any
// other typeid is the address of the type's object.
#pragma once

struct il_expr_node;

// Rewrites a dynamic_cast operation (pointer or reference form) in place.
void lower_dynamic_cast(il_expr_node* cast);
// Rewrites a typeid node in place.
void lower_typeid(il_expr_node* node);
