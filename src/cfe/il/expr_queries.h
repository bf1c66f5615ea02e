// Questions about expression trees (is it constant, does it contain an
// error, may it throw, does it depend on template parameters, which object
// does it designate), mostly answered by one traversal with a set of hooks;
// the small queries over dynamic initializations; and the rewriting of a
// statement in place. Every scan answers non-zero when it found what it
// looks for.
#pragma once

#include <cstdint>

struct il_expr_node;
struct il_statement;
struct il_constant;
struct il_dynamic_init;
struct il_field;
struct il_routine;
struct il_variable;

// Not a constant expression. second_output (optional) is set when
// something needing a run-time step was met.
int scan_expr_with_constant_hooks(il_expr_node* expr, int* second_output);
int scan_statement_with_constant_hooks(il_statement* statement, int* second_output);
int scan_dynamic_init_with_constant_hooks(il_dynamic_init* init, bool temporaries_allowed,
                                          int* second_output);
int expr_designates_object(il_expr_node* expr, bool address_mode, bool rvalue);
// The routine a call's callee expression names (through casts,
// parentheses, & and *), or null for a call through a pointer.
il_routine* called_routine(const il_expr_node* callee);
int expr_refers_to_local_variable(il_expr_node* expr);
int expr_may_throw(il_expr_node* expr);
// The noexcept operator's question, whether or not exceptions are enabled.
int expression_can_throw(il_expr_node* expr);
int dynamic_init_may_throw(il_dynamic_init* init);
// The same question as written, whether or not exceptions are enabled.
int dynamic_init_can_throw(il_dynamic_init* init);
int expr_uses_unmarked_routine(il_expr_node* expr);
int expr_contains_statement_expression(il_expr_node* expr);
// Depends on template parameters (C++ only).
int scan_expr_cpp_hooks(il_expr_node* expr);
int constant_is_dependent(il_constant* constant);
int expr_contains_error(il_expr_node* expr);
int constant_contains_error(il_constant* constant);
int expr_object_address_known_nonnull(il_expr_node* expr);
// Marks, for a glvalue, the variables and routines on its designated-object
// path as address-taken.
void mark_lvalue_operands_address_taken(il_expr_node* expr);

// --- Small queries -------------------------------------------------------------------------
il_field* skip_unnamed_entries(il_field* field);
il_constant* dynamic_init_constant(il_dynamic_init* init);
il_dynamic_init* unwrap_temp_init_constant(il_dynamic_init* init);
il_variable* initialized_object_of(il_dynamic_init* init);
bool dynamic_init_is_error(const il_dynamic_init* init);
bool is_unflagged_expr_node(const il_expr_node* node);
// Marks a routine referenced (and the class of a member routine).
void mark_routine_referenced(il_routine* routine, bool already, bool instantiate);
void mark_routine_referenced(il_routine* routine);
// The first time only: marks the routine's body again (a function scope is
// popped).
void remark_routine_body_once(il_routine* routine);

// --- Statement rewriting ----------------------------------------------------------------------
void copy_statement_contents(il_statement* to, const il_statement* from);
// Moves the statement's contents into a new statement and turns the old
// entry into a block around it, so that references to it reach the block.
void wrap_statement_in_block(il_statement* statement, il_statement** moved);
