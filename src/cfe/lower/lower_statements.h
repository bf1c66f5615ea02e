// Statements in C form: each statement's expressions are lowered, the
// initializations of the routine's objects become C statements, and every
// way out of a block (its end, goto, break, continue, return) destroys the
// objects constructed in it and not yet destroyed, newest first. The
// bodies of constructors construct bases and members first; those of
// destructors destroy them last.
#pragma once

struct eh_cleanup;
struct il_routine;
struct il_scope;
struct il_statement;
struct il_variable;

// Lowers the body of a routine that has one (its function scope).
void lower_routine_statements(il_routine* routine, il_scope* function_scope);
// With exception handling: what an exception passing the statement being
// lowered destroys (null: the enclosing try's handlers, or nothing).
eh_cleanup* statement_eh_cleanup();
// Lowers the statements of a block a statement expression holds.
void lower_statement_expression_block(il_statement* block);
// The variable in which a return statement constructs the class object it
// returns ("return S(k);"): the translator makes it the caller's result
// object, so that the object is not copied bitwise after its constructor
// ran (a copy would break a class that points into itself).
bool is_returned_object(const il_variable* v);
// Forgets them: a new unit's variables may take the addresses of the
// last one's.
void reset_returned_objects();
