// Function definitions: old-style parameter declarations, the function
// scope with its parameter variables, and the body.
#pragma once

struct decl_info;
struct il_expr_node;
struct il_routine;
struct il_scope;
struct il_statement;
struct source_position;
struct decl_parse_state;
struct fe_symbol;
struct name_locator;

// At the token after the declarator of a function that a body (or, in C,
// old-style parameter declarations) follows. Declares the function and
// parses its body; the closing "}" is current afterwards.
void scan_function_definition(decl_parse_state* state, decl_info* info, name_locator* name);

// Where a function defined in this unit was defined (its name in the
// definition's declarator), or null; the debug information places the
// function there, not at an earlier declaration.
const source_position* routine_definition_position(const il_routine* routine);
// A restored definition's position (from a precompiled header file).
void set_routine_definition_position(const il_routine* routine, const source_position& position);

// An old-style parameter declaration's declarator (state->context_record
// is the definition's decl_info).
void declare_old_style_parameter_declarator(decl_parse_state* state, name_locator* name);

// The body of a member function written in its class, at its first token,
// once the class is complete (its scopes are open again). The closing "}"
// is current afterwards.
void scan_member_function_body(il_routine* routine, decl_info* info, const source_position* position);

// At the "{" of a body read only for its messages (a template's
// definition checked where it stands): the routine, in no scope's list,
// takes no parameters; the closing "}" is current afterwards.
void scan_checked_function_body(il_routine* routine, const source_position* position);

// A body the compiler writes (an implicit member's): the routine's
// function scope is pushed with its "this" and a variable for each
// parameter (in the scope's parameter list); the caller builds the
// statements inside it and closes it, which makes the body a block of
// the statements and a return of the value (none: no value), and pops the
// scope.
il_scope* open_generated_body(il_routine* routine, const source_position* position);
void close_generated_body(il_scope* scope, il_statement* statements, il_expr_node* return_value,
                          const source_position* position);
