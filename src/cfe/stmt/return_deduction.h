// Functions declared with a placeholder return type ("auto f()",
// "auto &g()", "decltype(auto) h()"): the body's return statements give
// the type. The first return records it on the routine's type, behind a
// typedef layer marked as deduced so that a later declaration written with
// the placeholder still matches; later returns must agree. Until then the
// routine may not be used: a template instance is instantiated at once to
// learn its type, anything else is an error.
#pragma once

struct il_routine;
struct il_type;
struct operand;
struct source_position;

// Whether the type holds an "auto" or "decltype(auto)" placeholder (below
// pointers, references and qualifiers).
bool holds_return_placeholder(const il_type* t);

// Whether the routine's return type still waits for its body.
bool return_type_undeduced(const il_routine* r);
// Whether the routine type was declared with a placeholder return type
// (deduced since or not): its redeclarations must use the placeholder too.
bool declared_with_placeholder_return(const il_type* routine_type);
// The routine cannot have its type deduced (a virtual function): its
// return type becomes the error type.
void drop_return_type_deduction(il_routine* r);

// At the start of a function body: a return type still to deduce makes the
// body deduce it; answers the type its returns convert to meanwhile (null
// until the first return gives one).
il_type* begin_return_type_deduction(il_routine* r, il_type* return_type);

// Whether the body being parsed deduces its function's return type.
bool body_deduces_return_type();

// A return's operand (as scanned) gives the type; answers the type to
// convert it to (the error type after a message).
il_type* deduce_return_type_from_operand(operand* o, const source_position* position);
// "return {...};" gives none (2525).
void refuse_braced_return_for_deduction(const source_position* position);
// "return;", or a body that ends without a return.
void deduce_void_return_type(const source_position* position);
// After the body: a body with no return at all returns void.
void finish_return_type_deduction(const source_position* position);

// A use of the routine needs its return type: a template instance whose
// type is still to deduce is instantiated now; error 2707 when the type is
// still unknown. False after the message (the routine keeps waiting: a
// definition later in the unit still deduces it, quietly).
bool require_deduced_return_type(il_routine* r, const source_position* position);
