// Exception handling in the lowered IL: the markers the translator turns
// into its regions and run-time calls (the caught object, the object being
// thrown, the end of a handler), the exception object of a throw
// expression, and the parameters and caught types of a try statement's
// handlers.
#pragma once

struct il_exception_specification;
struct il_exception_specification_type;
struct il_expr_node;
struct il_handler;
struct il_routine;
struct il_statement;
struct il_variable;

// Marker kinds (the construct kinds of enk_lowered_eh_construct).
enum : unsigned char {
  leck_caught_object = 0,    // address of the caught object (payload: the handler)
  leck_thrown_object = 1,    // address of the exception object being initialized
  leck_handler_end = 6,      // the catch ends (payload: the handler)
  leck_handler_entry = 8,    // the catch begins after the parameter's copy (payload: the handler)
  leck_try_end = 7,          // a try statement ends (payload: its supplement)
};

// Whether the unit is compiled with exception handling.
bool exceptions_enabled();
// Whether a destructor may let an exception out: one declared with
// noexcept(false) or a throw() list that allows some; one declared without
// either when the destructor of a base or member may (it is noexcept
// otherwise).
bool destructor_may_throw(const il_routine* destructor);

// The exception object of a throw expression: its initialization (from
// the thrown operand) rewritten as an expression that initializes the
// object the thrown-object marker points at. A rethrow is left as it is.
void lower_throw_object(il_expr_node* e);

// Before a try statement's parts are lowered: each handler with a
// parameter gets its initialization from the caught object at the start
// of its block, and each typed handler records the type information
// object of its type.
void lower_try_handlers(il_statement* s);
// The type information object of a thrown object's type.
il_variable* thrown_type_info(const il_expr_node* e);
// The type information object of a handler's caught type (null for "...").
il_variable* handler_type_info(const il_handler* h);
// The statement that ends the catch of a handler (run on every way out of
// its block).
il_statement* make_handler_end_statement(il_handler* h);

// An object that an exception passing through must destroy: the
// statement that destroys it and the cleanup to run after it (null: the
// enclosing try statement's, or none).
struct eh_cleanup {
  eh_cleanup* parent;
  il_statement* destruction;
  // Not 0: no cleanup of its own, but where a jump out of that many try
  // statements is (the statement level of the try statement outside
  // them, or none).
  int tries_left = 0;
};
enum : unsigned char { leck_cleanup_state = 2 };
// A new cleanup (kept until the end of the run).
eh_cleanup* make_eh_cleanup(eh_cleanup* parent, il_statement* destruction);
// The place outside the innermost try statements (tries_left of them, 0:
// none) with the cleanup given innermost there.
eh_cleanup* cleanup_outside_tries(eh_cleanup* cleanup, int tries_left);
// Makes the statement run the marker that the cleanup is current after it
// (the cleanup may be null: the enclosing try's, or none).
void add_cleanup_marker_after(il_statement* s, eh_cleanup* cleanup);
// The marker statement alone, and the marker as an expression.
il_statement* make_cleanup_marker(eh_cleanup* cleanup);
il_expr_node* make_cleanup_marker_expression(eh_cleanup* cleanup);
eh_cleanup* cleanup_of_marker(const il_expr_node* e);
bool is_cleanup_marker(const il_expr_node* e);


// The exception specification of a routine that lists the types it lets
// out ("throw(A, B)", "throw()"), or null (none, noexcept, or one that
// allows anything).
const il_exception_specification* listed_exception_types(const il_routine* r);
// The type information object of a type such a list allows (a reference
// stands for the type it refers to).
il_variable* allowed_type_info(const il_exception_specification_type* allowed);
// Makes the type information objects of the routine's listed types.
void lower_exception_specification(il_routine* r);
// Whether the handler's parameter is copied by a copy constructor: its
// caught-object marker only points at the exception, and the catch begins
// at the handler-entry marker after the copy.
bool handler_copies_exception(const il_handler* h);
// Whether the handler's parameter is initialized from the caught object
// (which begins the catch). An unnamed one is too, so that the debugger
// sees its type as g++ describes it, unless it is a class object by value:
// that copy is left out.
bool handler_parameter_initialized(const il_handler* h);
