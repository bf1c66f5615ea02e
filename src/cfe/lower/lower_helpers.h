// The pieces the lowering builds C-level IL from: temporaries of the
// routine being lowered, calls of routines, statements and statement lists,
// and the few C types the lowered code uses.
#pragma once

#include <cstdint>
#include <string>

struct il_expr_node;
struct il_routine;
struct il_scope;
struct il_statement;
struct il_type;
struct il_variable;

// Stops the run: the named C++ construct has no lowering.
[[noreturn]] void not_lowered(const std::string& what);

// The function scope of the routine being lowered (null between routines).
extern il_scope* lowered_function_scope;

// Cached types.
il_type* lowered_char_type();
il_type* lowered_char_pointer_type();
il_type* lowered_void_pointer_type();
il_type* lowered_size_type();
il_type* lowered_int_type();

// An automatic variable of the routine being lowered, unnamed and made by
// the compiler.
il_variable* make_temporary(il_type* type);
// A static variable of the file scope, unnamed and made by the compiler.
il_variable* make_file_scope_temporary(il_type* type);
// A variable made by the front end for the lowering (in no scope yet)
// becomes a temporary of the routine being lowered (of the file scope
// between routines); again in the same one it is left as it is.
void adopt_as_temporary(il_variable* v);
// Whether the temporaries made outside routines are thread-local (those of
// a thread-local variable's initializer); gives back the previous setting.
bool make_temporaries_thread_local(bool on);

// Calls.
il_expr_node* make_routine_call(il_routine* routine, il_expr_node* arguments);
il_expr_node* chain_arguments(il_expr_node* first, il_expr_node* rest);
// An expression of type void* (char*, an integer) from a pointer.
il_expr_node* cast_to(il_expr_node* expr, il_type* type);
il_expr_node* make_size_constant(uint64_t value);
// The object p points to, displaced by a byte offset, as an lvalue of type.
il_expr_node* object_at_offset(il_expr_node* pointer, uint64_t offset, il_type* type);

// Statements.
il_statement* make_call_statement(il_routine* routine, il_expr_node* arguments);
il_statement* make_block(il_statement* first);
il_statement* make_if_statement(il_expr_node* condition, il_statement* then_part);
il_statement* last_of(il_statement* list);
// Appends a list to a list; answers the whole.
il_statement* append_statements(il_statement* list, il_statement* more);
// Turns the statement into a block that runs the given statements and then
// what the statement did (same position).
void prefix_statement(il_statement* statement, il_statement* before);
// Turns the statement into a block of the given statements (none: empty).
void replace_statement(il_statement* statement, il_statement* by);

// Whether the type is a class (or an array of them) that needs its
// destructor run, or its constructor run.
bool type_needs_destruction(const il_type* type);
bool type_needs_construction(const il_type* type);

// Whether every unit that uses the routine defines it (an inline function
// or a template instance with external linkage): its local classes are then
// the same in each unit, and their members and type information are weak
// like it; otherwise they are the unit's own.
bool routine_defined_in_every_unit(const il_routine* r);
