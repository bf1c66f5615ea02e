// Class members in expressions: "this", members named inside a member
// function (through "this"), member functions selected through an object
// and their calls with the object as the implicit argument.
#pragma once

#include <functional>

struct operand;
struct fe_symbol;
struct source_position;

// "this" at the current token.
void scan_this_expression(operand* result);
// "this" of the function being parsed (in a lambda body, the enclosing
// member function's, through the closure); false when there is none.
bool make_this_operand(const source_position* pos, operand* result);
// Runs read (the reading of a default member initializer for an aggregate
// built in place, where no constructor gives the object a "this") with
// the standin, a pointer variable the lowering sets to the object's
// address, as "this"; answers whether the initializer used it.
struct il_variable;
bool read_with_aggregate_object(il_variable* standin, const std::function<void()>& read);
// The standin while such an initializer is read (outside the bodies of
// lambdas in it), else null.
il_variable* aggregate_this_standin();
// While a member function's exception specification is read apart from
// its declarator (at its class's end, for a template's instance): the
// member's routine type, whose class and qualifiers "this" has there (null
// for none). Answers the one set before.
struct il_routine_type_supplement;
const il_routine_type_supplement* swap_declarator_member(const il_routine_type_supplement* member);

// A member the name denotes (a field, a member function or a set of
// them): through "this" inside a member function of its class; a static
// member function needs no object. False when the symbol is none of these
// (the caller handles it).
bool make_member_name_operand(fe_symbol* s, const source_position* pos, bool qualified, operand* result,
                              operand* bound_object);

// The member functions a selection found, bound to the object (a class
// glvalue for ".", a pointer for "->"): the object goes to *bound_object
// and the result is marked as a member through an object.
void bind_member_functions(fe_symbol* member, operand* object, const source_position* pos, operand* result,
                           operand* bound_object);

// At "(" after a member function bound to an object: the arguments, the
// choice among the functions (the object's qualifiers count) and the call.
void scan_member_call(operand* callee, operand* object, operand* result);
// The same with the arguments analysed already (a property accessor's
// call): false, with an error result, when no function is called.
struct expr_list;
bool call_bound_member(operand* callee, operand* object, expr_list* arguments, const source_position* paren,
                       operand* result);

// A static member selected through an object ("f().k", "p()->s()",
// the value `result` made without the object): the object expression is
// still evaluated, first, when it has an effect (`result` becomes the
// comma of the two).
void evaluate_object_first(operand* object, operand* result);

struct il_field;
// The field of the object ("->": the object is a pointer).
void select_field_of_object(operand* object, il_field* field, bool arrow, operand* result);
