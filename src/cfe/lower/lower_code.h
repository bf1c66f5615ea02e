// Lowering of C++ code to the C-level IL the translator reads: references
// become addresses and indirections, member calls calls with the object's
// address first, conversions to base classes pointer arithmetic,
// temporaries of classes variables of the routine; a construct the
// translator has no form for stops the run with a clear message.
#pragma once

struct il_expr_node;
struct il_routine;
struct il_scope;
struct il_type;
struct il_variable;

// Lowers one full expression in place.
void lower_full_expression(il_expr_node* expr);
// Stops the run for a type the lowering has no form for.
void check_lowered_type(const il_type* type);
// Lowers the body of one routine (its function scope's statements).
void lower_routine_body(il_routine* routine);
// Lowers the initializer of a variable of static storage.
void lower_static_variable(il_variable* variable);
// Lowers every routine body and static variable of a (flattened) file
// scope, and makes the unit's initialization routines.
void lower_scope_code(il_scope* file_scope);
