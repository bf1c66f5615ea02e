// Need marking: before a file's routines are translated, everything that
// the externally visible routines and variables reach (routines, variables,
// the constants of their initializers) is marked needed; only needed
// entities are translated.
#pragma once

struct il_scope;
struct il_variable;
struct il_routine;
struct il_expr_node;

void mark_unit_needs(il_scope* file);
bool variable_is_needed(const il_variable* v);
bool routine_is_needed(const il_routine* r);
